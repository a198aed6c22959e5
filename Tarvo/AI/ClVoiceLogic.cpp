/*
 * Decides which voice line a character says and plays voices one at a time. say and sayIfNear go
 * through request, which checks times, nearby buddies, repetition limits and chance, picks a
 * variation file and queues it; queueSound puts a bank cue on the same queue. tick advances the
 * clock, waits for the current cue or segment to end, then starts the next entry. The state sits
 * in one static struct, and initialize has to fill its line table before a line can be said.
 */
#include "Tarvo/AI/ClVoiceLogic.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClVoiceLogicDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
using C = ClAiConstants;
using Entry = ClVoiceLogic::ClVoiceEntry;

// Stands for "never": a line with this time passes any repeat wait, and disable leaves it
// unshifted.
constexpr float scLowestTime = std::numeric_limits<float>::lowest();
// Characters' collision types.
constexpr uint32_t scCharacterMask = 7;
constexpr uint8_t scMaxCount = 255;
// A cue table is read from a copy of at most this many characters.
constexpr int scMaxCueTable = 255;

// A line's runtime state beside its database record. Both counter pointers lead into one block
// that initialize allocates for all lines; they are null when there are no voice characters.
struct ClVoiceLine
{
    // Null makes the line impossible to say; request and findBestCue both test for it.
    const ClVoiceLogicRecord* mpRecord;
    bool mbEnabled;
    float mLastTime;
    float mLastTimeRequested;
    // Per voice character: how often each of its variations was said.
    uint8_t* mpRepetitionCount;
    // Per voice character: how often the line was said.
    uint8_t* mpTotalRepetitionCount;
    // The record's references to other lines, -1 where they name none in range.
    int mGroupLine;
    // Said by a buddy after this line.
    int mResponseLine;
    // A recent saying of the sibling holds this line back too.
    int mSiblingLine;
};

// Kept in one struct so that initialize resets it with a single assignment. The record of requests
// lies outside it and survives that reset.
struct ClVoiceLogicData
{
    bool mbIsEnabled = false;
    ClVoiceLine* spVoiceLines = nullptr;
    int sNumVoiceLogicLines = 0;
    int sNumVoiceLogicCharacters = 0;
    Entry saVoiceQueue[ClVoiceLogic::scMaxQueueEntries] = {};
    int sNumVoiceQueueEntries = 0;
    Entry sCurVoiceEntry = {};
    // At most one of the two handles is nonzero, because tick starts an entry after both are 0.
    int sCurCueHandle = 0;
    int sCurSegmentHandle = 0;
    ClVector3d sLastSpeakerPosition{0.0f, 0.0f, 0.0f};
    float sCurTime = 0.0f;
    float sLastVoiceTime = scLowestTime;
};
ClVoiceLogicData s;

ClVoiceLogic::ClRequest saRequests[ClVoiceLogic::scMaxRequests];
int sNumRequests = 0;

// Once the record is full, further requests are left out of it until clearRequests; they are still
// carried out.
void keepRequest(const ClCharacterObj* speaker, int line)
{
    if (sNumRequests < ClVoiceLogic::scMaxRequests)
    {
        saRequests[sNumRequests++] = {speaker, line};
    }
}

bool isLine(int line)
{
    return line >= 0 && line < s.sNumVoiceLogicLines && s.spVoiceLines;
}

ClVoiceLine* lineAt(int line)
{
    return isLine(line) ? &s.spVoiceLines[line] : nullptr;
}

const ClVoiceLogicRecord* recordOf(int line)
{
    const ClVoiceLine* l = lineAt(line);
    return l ? l->mpRecord : nullptr;
}

const ClCharacterObj* asCharacter(const ClAttributeObj* object)
{
    return object && object->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<const ClCharacterObj*>(object) : nullptr;
}

// The character's voice, -1 for none (no record, a negative id, or one past
// the voice characters).
int voiceOf(const ClCharacterObj* character)
{
    const ClEnemyRecord* record = character ? character->mpEnemyRecord : nullptr;
    if (!record || record->mVoiceLogicID < 0 || record->mVoiceLogicID >= s.sNumVoiceLogicCharacters)
    {
        return -1;
    }
    return record->mVoiceLogicID;
}

// A reference to another line, or -1 when it names none in range.
int checkedLine(int line, int other, const char* column)
{
    if (other < 0)
    {
        return -1;
    }
    if (other >= s.sNumVoiceLogicLines)
    {
        ClDevConsole::printf("ClVoiceLogic: {yWARNING}: line %d names %s %d, past the %d lines; it has none\n", line,
                             column, other, s.sNumVoiceLogicLines);
        return -1;
    }
    return other;
}

void logVoicesOutOfRange()
{
    const ClEnemyDB& enemies = ClEnemyDB::instance();
    for (uint32_t i = 0; i < enemies.getRowCount(); ++i)
    {
        const ClEnemyRecord* row = enemies.getRow(i);
        // Reported up front, because voiceOf later turns such an id into -1 without a word.
        if (row && row->mVoiceLogicID >= s.sNumVoiceLogicCharacters)
        {
            ClDevConsole::printf("ClVoiceLogic: {yWARNING}: enemy row %u has voice %d, past the %d voice characters; "
                                 "it speaks none\n",
                                 i, row->mVoiceLogicID, s.sNumVoiceLogicCharacters);
        }
    }
}

bool isSpeakerGone(const Entry& entry)
{
    // A speaker not marked as managed when it was queued never counts as gone.
    return entry.mSpeakerIsManaged && !ClCharacterManager::isValidCharacter(asCharacter(entry.mpSpeaker));
}

// The nearest voiced character of the speaker's faction within the radius.
const ClCharacterObj* findBuddy(const ClCharacterObj* speaker, float radius)
{
    if (voiceOf(speaker) < 0)
    {
        return nullptr;
    }
    ClSphereFindArg arg;
    arg.mPosition = speaker->mLocation.mPosition;
    arg.mRadius = radius;
    arg.mMask = scCharacterMask;
    ClCollisionManager::smManager.findObjectsSphere(arg);
    const ClCharacterObj* best = nullptr;
    float bestDistance = 0.0f;
    // Nothing at or past scMaxObjects is read, whatever the count says.
    for (int i = 0; i < arg.mNumObjects && i < ClFindArg::scMaxObjects; ++i)
    {
        const ClCharacterObj* found = asCharacter(arg.mapObjects[i]);
        if (!found || found == speaker || voiceOf(found) < 0 || found->getFactionID() != speaker->getFactionID())
        {
            continue;
        }
        const float d = (found->mLocation.mPosition - speaker->mLocation.mPosition).magnitude3d();
        // Of two buddies at the same distance the first one found stays.
        if (!best || d < bestDistance)
        {
            best = found;
            bestDistance = d;
        }
    }
    return best;
}

// Both the line and its sibling must have rested for this line's mMinRepeatTime; the sibling's own
// repeat time plays no part. With a wait of 10, a line said 12 ago and a sibling said 4 ago, the
// answer is false. The line must be in range and have a record.
bool hasPastExpirationTime(int line)
{
    const ClVoiceLine* l = lineAt(line);
    const float wait = l->mpRecord->mMinRepeatTime;
    if (s.sCurTime - l->mLastTime < wait)
    {
        return false;
    }
    const ClVoiceLine* sibling = lineAt(l->mSiblingLine);
    return !sibling || s.sCurTime - sibling->mLastTime >= wait;
}

// A positive downtime is measured from the line's last request: it lets a
// line that stands in as a group line be said only after the group line itself
// has not been asked for that long.
bool hasPastRequiredDowntime(int line)
{
    const ClVoiceLine* l = lineAt(line);
    const float downtime = l->mpRecord->mMinDowntime;
    // request stamps the asked line just before this runs, so a line with a positive downtime
    // measures 0 when asked for directly and fails. Standing in as a group line, it is measured
    // from its own last request.
    return downtime <= 0.0f || s.sCurTime - l->mLastTimeRequested > downtime;
}

// A variation name that makes a file name inside the voice folder.
bool isSafeVariation(const char* name, int length)
{
    // Two characters are the least, because findBestCue takes the folder name from them.
    if (length < 2 || length > ClVoiceLogic::scMaxVariationName)
    {
        return false;
    }
    for (int i = 0; i < length; ++i)
    {
        if (name[i] == '/' || name[i] == '\\' || (name[i] == '.' && i + 1 < length && name[i + 1] == '.'))
        {
            return false;
        }
    }
    return true;
}

// The names point into mText and end by maLength, not by a terminator. A copy of the struct would
// still point into the first one's text.
struct ClVariations
{
    char mText[scMaxCueTable + 1];
    const char* mapName[ClVoiceLogic::scMaxVariations];
    int maLength[ClVoiceLogic::scMaxVariations];
    int mCount;
};

// The names of a cue table separated by "|", the first sixteen.
void countVariations(const char* table, ClVariations& out)
{
    // A longer table is cut at 255 characters, which can shorten its last name.
    std::snprintf(out.mText, sizeof(out.mText), "%s", table);
    out.mCount = 0;
    const char* p = out.mText;
    // An empty name keeps its position, so positions go on matching the counters: "a||b" gives
    // three names, the second of length 0. A bar at the very end adds none, so "a|" gives one.
    while (*p && out.mCount < ClVoiceLogic::scMaxVariations)
    {
        const char* end = std::strchr(p, '|');
        const int length = end ? int(end - p) : int(std::strlen(p));
        out.mapName[out.mCount] = p;
        out.maLength[out.mCount] = length;
        ++out.mCount;
        if (!end)
        {
            break;
        }
        p = end + 1;
    }
}

// The variation's position in the character's cue table, -1 for none.
int findVariation(const ClVoiceLogicRecord& record, int voice, const char* fileName)
{
    const char* table = record.mppCueTables ? record.mppCueTables[voice] : nullptr;
    if (!table)
    {
        return -1;
    }
    // The table is split the same way as in findBestCue, so the position found here is also the
    // index of the variation's counter.
    ClVariations v;
    countVariations(table, v);
    for (int i = 0; i < v.mCount; ++i)
    {
        // The file name is "ab/" + name + ".seg".
        if (std::strncmp(fileName + 3, v.mapName[i], v.maLength[i]) == 0 &&
            std::strcmp(fileName + 3 + v.maLength[i], ".seg") == 0)
        {
            return i;
        }
    }
    return -1;
}

// Picks at random among the variations this voice has said least, so they take turns before one
// gets ahead. With counts 2, 1 and 1 the second and third are candidates. Limit and chance are
// checked first, and fileName is written only when the result is true. Nothing is counted here;
// the caller does that once the line is queued.
bool findBestCue(const ClCharacterObj* character, int line, char (&fileName)[32])
{
    const ClVoiceLine* l = lineAt(line);
    const int voice = voiceOf(character);
    if (!l || !l->mpRecord || !l->mbEnabled || voice < 0)
    {
        return false;
    }
    const ClVoiceLogicRecord& record = *l->mpRecord;
    // A maximum of 0 sets no limit. The total belongs to the voice, so characters that share a
    // voice also share the limit.
    if (record.mMaxRepetition != 0 && l->mpTotalRepetitionCount[voice] >= record.mMaxRepetition)
    {
        return false;
    }
    // 100 always passes and 0 never does, without a draw: a line said at
    // every chance takes no number from the game's one random sequence, so
    // what else draws from it (a sprite's flight, a cue's settings) goes on
    // as it would without the line.
    if (record.mPercentChance <= 0 ||
        (record.mPercentChance < 100 && QzRandf() * 100.0f >= float(record.mPercentChance)))
    {
        return false;
    }
    const char* table = record.mppCueTables ? record.mppCueTables[voice] : nullptr;
    if (!table)
    {
        return false;
    }
    ClVariations v;
    countVariations(table, v);
    // The voices' variation counters lie one after another: with sixteen variations, voice 2
    // starts at counter 32.
    const uint8_t* counts = &l->mpRepetitionCount[voice * ClVoiceLogic::scMaxVariations];
    // One above the largest counter, so a variation that has reached 255 can still be the least
    // said.
    int least = scMaxCount + 1;
    for (int i = 0; i < v.mCount; ++i)
    {
        if (isSafeVariation(v.mapName[i], v.maLength[i]) && counts[i] < least)
        {
            least = counts[i];
        }
    }
    int candidates[ClVoiceLogic::scMaxVariations];
    int numCandidates = 0;
    for (int i = 0; i < v.mCount; ++i)
    {
        if (isSafeVariation(v.mapName[i], v.maLength[i]) && counts[i] == least)
        {
            candidates[numCandidates++] = i;
        }
    }
    // Reached when the table is empty or no name in it is usable; it also keeps the modulo below
    // from dividing by 0.
    if (numCandidates == 0)
    {
        return false;
    }
    const int chosen = candidates[QzRand() % numCandidates];
    const char* name = v.mapName[chosen];
    // The first two characters of the name are its folder: "abc1" becomes "ab/abc1.seg".
    // findVariation skips three characters and expects this suffix, so both must change together.
    std::snprintf(fileName, sizeof(fileName), "%.2s/%.*s.seg", name, v.maLength[chosen], name);
    return true;
}

// Counters stop at their largest value, so a limited line never wraps back
// to being allowed.
void increment(uint8_t& counter)
{
    if (counter < scMaxCount)
    {
        ++counter;
    }
}

// request calls this after queue has accepted the line, so a full queue costs no repetition. The
// count is of lines queued, and stays even if the line is dropped before it plays.
void incrementRepetitionCounts(const ClCharacterObj* character, int line, const char* fileName)
{
    ClVoiceLine* l = lineAt(line);
    const int voice = voiceOf(character);
    if (!l || !l->mpRecord || voice < 0)
    {
        return;
    }
    increment(l->mpTotalRepetitionCount[voice]);
    const int variation = findVariation(*l->mpRecord, voice, fileName);
    // A file name that matches no variation still counts toward the total above.
    if (variation >= 0)
    {
        increment(l->mpRepetitionCount[voice * ClVoiceLogic::scMaxVariations + variation]);
    }
}

// Appends at the end of the queue, and is false when voices are disabled or the queue is full.
// request relies on that answer before it changes times or counters.
bool queue(ClObjHeader* instigator, ClAttributeObj* speaker, int bank, int cue, const char* fileName, int line)
{
    if (!s.mbIsEnabled || s.sNumVoiceQueueEntries >= ClVoiceLogic::scMaxQueueEntries)
    {
        return false;
    }
    Entry& e = s.saVoiceQueue[s.sNumVoiceQueueEntries++];
    e = Entry{};
    e.mpInstigator = instigator;
    e.mpSpeaker = speaker;
    const ClCharacterObj* character = asCharacter(speaker);
    e.mSpeakerIsManaged = character && character->mIsDynamic;
    e.mBankID = bank;
    e.mCueID = cue;
    std::snprintf(e.mstrFileName, sizeof(e.mstrFileName), "%s", fileName);
    e.mVoiceLine = line;
    // startNext compares this with the speaker's state later: a line queued after death is still
    // played, while one queued in life is dropped if the speaker has died since.
    e.mbSaidInDeath = character && character->mbHasDied;
    return true;
}

// Asks for a line without recording the request.
void request(const ClCharacterObj* speaker, int line)
{
    if (!s.mbIsEnabled || !speaker || !isLine(line))
    {
        return;
    }
    const float now = s.sCurTime;
    // Stamped even when the request is refused below, because the downtime is measured from
    // asking, not from saying.
    s.spVoiceLines[line].mLastTimeRequested = now;
    // A request made while a voice plays or waits, or too soon after the last one started, is lost
    // and not kept for later.
    if (ClVoiceLogic::isActive() || now - s.sLastVoiceTime < ClVoiceLogic::scMinTimeBetweenVoices)
    {
        return;
    }
    const ClVoiceLine& requested = s.spVoiceLines[line];
    if (!requested.mpRecord)
    {
        return;
    }
    const ClVoiceLogicRecord& record = *requested.mpRecord;
    // The sphere search is skipped when a buddy is not required and there is no group line to say.
    const bool buddyNear =
        (record.mGroupRequired || requested.mGroupLine >= 0) && findBuddy(speaker, record.mGroupRadius);
    if (record.mGroupRequired && !buddyNear)
    {
        return;
    }
    int say = line;
    // With a buddy near, the group line replaces the asked one, provided the asked line's own
    // repeat time has passed. From here on, the times, counters and response are those of the line
    // in say.
    if (requested.mGroupLine >= 0 && buddyNear)
    {
        if (now - requested.mLastTime < record.mMinRepeatTime)
        {
            return;
        }
        say = requested.mGroupLine;
    }
    const ClVoiceLogicRecord* sayRecord = recordOf(say);
    if (!sayRecord)
    {
        return;
    }
    char fileName[32];
    bool said = false;
    // The order matters: the times are checked before findBestCue draws its chance, and queue
    // comes last because it needs the file name. Time and counters change only after all four
    // succeed.
    if (hasPastExpirationTime(say) && hasPastRequiredDowntime(say) && findBestCue(speaker, say, fileName) &&
        queue(nullptr, const_cast<ClCharacterObj*>(speaker), 0, 0, fileName, say))
    {
        s.spVoiceLines[say].mLastTime = now;
        incrementRepetitionCounts(speaker, say, fileName);
        said = true;
    }
    // Some lines may be answered even though they were not said themselves.
    if (!said && !sayRecord->mResponseStandaloneAllowed)
    {
        return;
    }
    const int response = s.spVoiceLines[say].mResponseLine;
    const ClVoiceLogicRecord* responseRecord = recordOf(response);
    if (!responseRecord || now - s.spVoiceLines[response].mLastTime < responseRecord->mMinRepeatTime)
    {
        return;
    }
    // The buddy is searched for again, since the response radius is a separate value from the
    // group radius. The queue plays in order, so the answer follows the line.
    const ClCharacterObj* buddy = findBuddy(speaker, sayRecord->mResponseRadius);
    if (buddy && findBestCue(buddy, response, fileName) &&
        queue(nullptr, const_cast<ClCharacterObj*>(buddy), 0, 0, fileName, response))
    {
        incrementRepetitionCounts(buddy, response, fileName);
    }
}

// Tells the script that queued the sound that it has ended. Lines from request have no instigator
// and send nothing, and disable stops a sound without this call.
void finishCurrent()
{
    if (s.sCurVoiceEntry.mpInstigator)
    {
        ClScript::handleEvent(s.sCurVoiceEntry.mpInstigator, "SoundDonePlaying");
    }
}

// Follows a speaker that moves; one that is gone leaves the voice where it was.
template <typename SetPosition> void followSpeaker(int handle, SetPosition setPosition)
{
    const Entry& e = s.sCurVoiceEntry;
    if (!e.mpSpeaker || isSpeakerGone(e))
    {
        return;
    }
    const ClVector3d& p = e.mpSpeaker->mLocation.mPosition;
    // Compared exactly, so a speaker standing still causes no audio call.
    if (p.x != s.sLastSpeakerPosition.x || p.y != s.sLastSpeakerPosition.y || p.z != s.sLastSpeakerPosition.z)
    {
        setPosition(handle, p);
        s.sLastSpeakerPosition = p;
    }
}

// Takes the oldest entry off the queue and starts it; tick calls it once nothing is playing. An
// entry that cannot start is dropped, and the one behind it waits for the next tick.
void startNext()
{
    if (!s.mbIsEnabled || s.sNumVoiceQueueEntries == 0)
    {
        return;
    }
    // Copied first, because the move overwrites slot 0. With three entries queued, two move down.
    s.sCurVoiceEntry = s.saVoiceQueue[0];
    std::memmove(&s.saVoiceQueue[0], &s.saVoiceQueue[1], (s.sNumVoiceQueueEntries - 1) * sizeof(Entry));
    --s.sNumVoiceQueueEntries;
    const Entry& e = s.sCurVoiceEntry;
    const ClCharacterObj* character = asCharacter(e.mpSpeaker);
    // A speaker that died while its line waited says it no more.
    if (isSpeakerGone(e) || (character && character->mbHasDied && !e.mbSaidInDeath))
    {
        return;
    }
    const ClVector3d position = e.mpSpeaker ? e.mpSpeaker->mLocation.mPosition : ClVector3d(0.0f, 0.0f, 0.0f);
    // An entry with a file name plays as a segment; one without goes on to the cue below.
    if (e.mstrFileName[0])
    {
        s.sCurSegmentHandle = ClAudio::allocateSegment(e.mstrFileName, true);
        if (!s.sCurSegmentHandle)
        {
            return;
        }
        // Stamped after the segment was obtained, so a file that fails does not begin the pause
        // between voices. That pause counts from the start of a voice, not from its end.
        s.sLastVoiceTime = s.sCurTime;
        // Position, volume and reverb are set before the key-on, so the voice does not begin with
        // other settings.
        ClAudio::setSegmentPosition(s.sCurSegmentHandle, position);
        s.sLastSpeakerPosition = position;
        if (const ClVoiceLogicRecord* record = recordOf(e.mVoiceLine))
        {
            ClAudio::setSegmentVolume(s.sCurSegmentHandle, record->mVolume);
            ClAudio::setSegmentReverb(s.sCurSegmentHandle, record->mReverb);
        }
        ClAudio::keyOnSegment(s.sCurSegmentHandle);
        return;
    }
    ClAudio::ClCueParameters params;
    params.mBankID = e.mBankID;
    params.mCueID = e.mCueID;
    if (!ClAudio::isCueSpatialized(params, params.mIs3D))
    {
        return;
    }
    if (params.mIs3D)
    {
        params.mPosition = position;
        s.sLastSpeakerPosition = position;
    }
    s.sCurCueHandle = ClAudio::allocateCue(params);
    if (!s.sCurCueHandle)
    {
        return;
    }
    ClAudio::keyOnCue(s.sCurCueHandle);
    s.sLastVoiceTime = s.sCurTime;
}

void sauVoiceLogicEnableLine()
{
    // Parameters are taken in the order the script passed them, so these two reads cannot be
    // swapped.
    const int line = QzScriptParam<int>();
    const bool enable = QzScriptParam<bool>();
    if (ClVoiceLine* l = lineAt(line))
    {
        l->mbEnabled = enable;
    }
}

void sauVoiceLogicSpeakLine()
{
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    const int line = QzScriptParam<int>();
    // Checked before say, which would otherwise record a request for a line that does not exist.
    if (character && isLine(line))
    {
        ClVoiceLogic::say(character, line);
    }
}

void sauVoiceLogicQueueSound()
{
    ClObjHeader* instigator = QzScriptParam<ClObjHeader*>();
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const int bank = QzScriptParam<int>();
    const int cue = QzScriptParam<int>();
    // With false, the sound queues up behind whatever is playing.
    ClVoiceLogic::queueSound(instigator, object, bank, cue, false);
}

void sauIsVoiceBank()
{
    ClScript::returnValue(ClVoiceLogic::isVoiceBank(QzScriptParam<int>()));
}

void sauVoiceLogicIsIdle()
{
    // Idle also means that nothing waits in the queue.
    ClScript::returnValue(!ClVoiceLogic::isActive());
}

// In registration order.
constexpr ClScriptNativeDef scaVoiceLogicNatives[] = {
    {.mpName = "sauVoiceLogicEnableLine",
     .mKind = ClScriptNativeDef::KIND_NATIVE,
     .mpParams = "ib",
     .mResult = '-',
     .mpFunc = &sauVoiceLogicEnableLine},
    {.mpName = "sauVoiceLogicSpeakLine",
     .mKind = ClScriptNativeDef::KIND_NATIVE,
     .mpParams = "oi",
     .mResult = '-',
     .mpFunc = &sauVoiceLogicSpeakLine},
    {.mpName = "sauVoiceLogicQueueSound",
     .mKind = ClScriptNativeDef::KIND_NATIVE,
     .mpParams = "hoii",
     .mResult = '-',
     .mpFunc = &sauVoiceLogicQueueSound},
    {.mpName = "sauIsVoiceBank",
     .mKind = ClScriptNativeDef::KIND_NATIVE,
     .mpParams = "i",
     .mResult = 'b',
     .mpFunc = &sauIsVoiceBank},
    {.mpName = "sauVoiceLogicIsIdle",
     .mKind = ClScriptNativeDef::KIND_NATIVE,
     .mpParams = "",
     .mResult = 'b',
     .mpFunc = &sauVoiceLogicIsIdle},
};
} // namespace

// Builds the line table and its counters. The constants and the voice and enemy databases have to
// be loaded before, since all three are read here.
bool ClVoiceLogic::initialize()
{
    QzCallLog::record("ClVoiceLogic::initialize");
    s = ClVoiceLogicData{};
    const int lines = std::max(0, C::getMaxId(C::eVoiceLogicLines));
    const int voices = std::max(0, C::getMaxId(C::eVoiceLogicCharacters));
    // The counts come from the constants assets: the table and its counters
    // must fit 32-bit sizes.
    const uint64_t lineBytes = uint64_t(lines) * sizeof(ClVoiceLine);
    // For each line and voice, one byte per variation and one for the total: 100 lines, 10 voices
    // and 16 variations take 100 * 10 * 17 = 17000 bytes.
    const uint64_t counterBytes = uint64_t(lines) * uint64_t(voices) * (scMaxVariations + 1);
    void* table = nullptr;
    uint8_t* counters = nullptr;
    if (lines > 0)
    {
        table = lineBytes <= UINT32_MAX ? ClMemory::allocate(uint32_t(lineBytes), 16) : nullptr;
        counters = counterBytes > 0 && counterBytes <= UINT32_MAX
                       ? static_cast<uint8_t*>(ClMemory::allocate(uint32_t(counterBytes), 16))
                       : nullptr;
        if (!table || (counterBytes > 0 && !counters))
        {
            ClDevConsole::printf("ClVoiceLogic: {rERROR}: no memory for %d lines of %d voices; no voice lines\n", lines,
                                 voices);
            // The line count is still 0, so no line passes isLine, while bank cues can be queued
            // and played as usual.
            s.mbIsEnabled = true;
            return false;
        }
    }
    // Both counts are set before the loop, because checkedLine and logVoicesOutOfRange compare
    // against them.
    s.sNumVoiceLogicLines = table ? lines : 0;
    s.sNumVoiceLogicCharacters = voices;
    s.spVoiceLines = static_cast<ClVoiceLine*>(table);
    if (counters)
    {
        std::memset(counters, 0, size_t(counterBytes));
    }
    const ClVoiceLogicDB& db = ClVoiceLogicDB::instance();
    for (int i = 0; i < s.sNumVoiceLogicLines; ++i)
    {
        // The table is raw memory from the allocator, so the loop has to set every field.
        ClVoiceLine& l = s.spVoiceLines[i];
        l.mpRecord = db.getRecord(i);
        l.mbEnabled = true;
        l.mLastTime = scLowestTime;
        l.mLastTimeRequested = scLowestTime;
        l.mpRepetitionCount = counters ? counters + size_t(i) * voices * (scMaxVariations + 1) : nullptr;
        l.mpTotalRepetitionCount = l.mpRepetitionCount ? l.mpRepetitionCount + voices * scMaxVariations : nullptr;
        l.mGroupLine = l.mResponseLine = l.mSiblingLine = -1;
        if (l.mpRecord)
        {
            l.mGroupLine = checkedLine(i, l.mpRecord->mGroupLine, "group line");
            l.mResponseLine = checkedLine(i, l.mpRecord->mResponseLine, "response line");
            l.mSiblingLine = checkedLine(i, l.mpRecord->mNoRepeatSibiling, "no-repeat line");
        }
    }
    logVoicesOutOfRange();
    s.mbIsEnabled = true;
    return true;
}

void ClVoiceLogic::terminate()
{
    QzCallLog::record("ClVoiceLogic::terminate");
}

void ClVoiceLogic::enable()
{
    s.mbIsEnabled = true;
}

// Stops the current sound, empties the queue and refuses new entries until enable. The repetition
// counts are kept, so limited lines stay limited.
void ClVoiceLogic::disable()
{
    ClAudio::freeCue(s.sCurCueHandle);
    ClAudio::freeSegment(s.sCurSegmentHandle);
    s.sCurCueHandle = 0;
    s.sCurSegmentHandle = 0;
    s.sNumVoiceQueueEntries = 0;
    // The clock starts over: the lines' times keep their distance from it, so
    // a repeat time runs on as it would have.
    for (int i = 0; i < s.sNumVoiceLogicLines; ++i)
    {
        ClVoiceLine& l = s.spVoiceLines[i];
        // The marker for "never" must not be shifted, or later comparisons with it would fail. A
        // line said at 90 with the clock at 100 moves to -10, which is still 10 ago.
        if (l.mLastTime != scLowestTime)
        {
            l.mLastTime -= s.sCurTime;
        }
        if (l.mLastTimeRequested != scLowestTime)
        {
            l.mLastTimeRequested -= s.sCurTime;
        }
    }
    s.sCurTime = 0.0f;
    // Set to 0 and not to "never", so the pause between voices also applies right after this.
    s.sLastVoiceTime = 0.0f;
    s.mbIsEnabled = false;
}

void ClVoiceLogic::tick(float dt)
{
    QzCallLog::record("ClVoiceLogic::tick");
    // The clock runs while voices are disabled too, so repeat times go on expiring.
    s.sCurTime += dt;
    if (s.sCurCueHandle)
    {
        if (!(ClAudio::isCuePlaying(s.sCurCueHandle) && ClAudio::isCueIdle(s.sCurCueHandle)))
        {
            followSpeaker(s.sCurCueHandle, &ClAudio::setCuePosition);
            // Returning here holds the queue back for as long as the current cue lasts.
            return;
        }
        ClAudio::freeCue(s.sCurCueHandle);
        // Cleared before the script hears of it, so a handler that asks for the same cue again is
        // not turned away as still playing.
        s.sCurCueHandle = 0;
        finishCurrent();
    }
    if (s.sCurSegmentHandle)
    {
        const int status = ClAudio::getSegmentStatus(s.sCurSegmentHandle);
        // A segment that is missing or has a bad header counts as ended, so it cannot block the
        // queue.
        if (status != ClAudioData::eSegmentNotFound && status != ClAudioData::eSegmentBadHeader &&
            status != ClAudioData::eSegmentStopped)
        {
            followSpeaker(s.sCurSegmentHandle, &ClAudio::setSegmentPosition);
            return;
        }
        ClAudio::freeSegment(s.sCurSegmentHandle);
        s.sCurSegmentHandle = 0;
        finishCurrent();
    }
    startNext();
}

void ClVoiceLogic::say(const ClCharacterObj* speaker, int line)
{
    QzCallLog::record("ClVoiceLogic::say");
    // Recorded before any check, so the record also shows requests that are then refused.
    keepRequest(speaker, line);
    request(speaker, line);
}

// Asks the matching characters in the sphere one after another. When one request has queued
// something, isActive makes request refuse those that follow, so they do not all speak at once; if
// it queued nothing, the next character gets its own try. The record takes one entry without a
// speaker for the whole call.
void ClVoiceLogic::sayIfNear(const ClVector3d& position, float radius, int line, int inclFactionId, int exclFactionId)
{
    QzCallLog::record("ClVoiceLogic::sayIfNear");
    keepRequest(nullptr, line);
    ClSphereFindArg arg;
    arg.mPosition = position;
    arg.mRadius = radius;
    arg.mMask = scCharacterMask;
    ClCollisionManager::smManager.findObjectsSphere(arg);
    for (int i = 0; i < arg.mNumObjects && i < ClFindArg::scMaxObjects; ++i)
    {
        const ClCharacterObj* character = asCharacter(arg.mapObjects[i]);
        const ClEnemyRecord* record = character ? character->mpEnemyRecord : nullptr;
        // A faction of -1 turns that filter off.
        if (!record || record->mVoiceLogicID < 0 || (inclFactionId != -1 && record->mFactionID != inclFactionId) ||
            (exclFactionId != -1 && record->mFactionID == exclFactionId))
        {
            continue;
        }
        request(character, line);
    }
}

void ClVoiceLogic::queueSound(ClObjHeader* instigator, ClScriptObj* speaker, int bankID, int cueID, bool onlyIfIdle)
{
    if (onlyIfIdle && isActive())
    {
        return;
    }
    // An instigator can have the same bank and cue playing or waiting just once, so a script may
    // ask repeatedly without filling the queue. Without an instigator there is no such check.
    if (instigator)
    {
        const Entry& now = s.sCurVoiceEntry;
        // The handle is tested as well, because sCurVoiceEntry keeps its contents after the sound
        // has ended.
        if (s.sCurCueHandle && now.mpInstigator == instigator && now.mBankID == bankID && now.mCueID == cueID)
        {
            return;
        }
        for (int i = 0; i < s.sNumVoiceQueueEntries; ++i)
        {
            const Entry& e = s.saVoiceQueue[i];
            if (e.mpInstigator == instigator && e.mBankID == bankID && e.mCueID == cueID)
            {
                return;
            }
        }
    }
    if (!speaker || bankID < 1 || cueID < 1)
    {
        return;
    }
    // The line number is one past the last line, so it leads to no record.
    queue(instigator, speaker, bankID, cueID, "", s.sNumVoiceLogicLines);
}

bool ClVoiceLogic::isVoiceBank(int bank)
{
    return bank == 50 || bank == 90 || bank == 99;
}

bool ClVoiceLogic::isActive()
{
    // Waiting entries count as well, which makes request refuse new lines until the queue has
    // drained.
    return s.sCurCueHandle != 0 || s.sCurSegmentHandle != 0 || s.sNumVoiceQueueEntries > 0;
}

int ClVoiceLogic::getNumLines()
{
    return s.sNumVoiceLogicLines;
}

int ClVoiceLogic::getNumQueued()
{
    return s.sNumVoiceQueueEntries;
}

// Index 0 is the entry that plays next. The pointer leads into the queue itself, so its contents
// change when startNext moves the entries down.
const ClVoiceLogic::ClVoiceEntry* ClVoiceLogic::getQueued(int index)
{
    return index >= 0 && index < s.sNumVoiceQueueEntries ? &s.saVoiceQueue[index] : nullptr;
}

const ClVoiceLogic::ClVoiceEntry* ClVoiceLogic::getCurrent()
{
    // Decided by the handles, since the entry itself is not cleared when its sound ends.
    return s.sCurCueHandle || s.sCurSegmentHandle ? &s.sCurVoiceEntry : nullptr;
}

// The count stops at 255. A line or voice out of range gives 0.
int ClVoiceLogic::getTimesSaid(int line, int voice)
{
    const ClVoiceLine* l = lineAt(line);
    return l && l->mpTotalRepetitionCount && voice >= 0 && voice < s.sNumVoiceLogicCharacters
               ? l->mpTotalRepetitionCount[voice]
               : 0;
}

int ClVoiceLogic::getNumRequests()
{
    return sNumRequests;
}

// Entries from getNumRequests onward are unused or left from before the last clear.
const ClVoiceLogic::ClRequest* ClVoiceLogic::getRequests()
{
    return saRequests;
}

void ClVoiceLogic::clearRequests()
{
    // Resetting the count is enough; later requests overwrite the old entries from the start.
    sNumRequests = 0;
}

void ClVoiceLogic::registerScriptMethods()
{
    QzCallLog::record("ClVoiceLogic::registerScriptMethods");
    QzBindNatives<scaVoiceLogicNatives, std::size(scaVoiceLogicNatives)>();
}
