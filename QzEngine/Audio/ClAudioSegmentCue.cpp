/*
 * Plays streamed segment files through a pool of cues, each a state machine that tick() moves on.
 * A cue opens its file, checks and copies the header block, gets a streaming voice, waits for
 * enough data and for a key-on, then passes blocks from the stream to the voice until the file or
 * the voice ends. The setters only store their value while there is no voice, and the stored
 * values are handed over just before the voice is keyed on. After each state step the play
 * position is compared with the header's markers, which go out through a callback.
 */
#include "QzEngine/Audio/ClAudioSegmentCue.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "QzEngine/Audio/ClAudioMachineVoice.h"
#include "QzEngine/Audio/ClAudioMachineVoice_Wii_AX.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClImageCheck.h"
#include "QzMath/QzBE.h"
#include "QzMath/QzString.h"

namespace
{
// The live cues are the entries from 0 to getCount() - 1, which is how tick() and get() walk them.
ClAudioArray<ClAudioSegmentCue> sSegmentCues;
char saPath[ClAudioSegmentCue::scNameSize] = "audio";
char saLanguage[ClAudioSegmentCue::scNameSize] = "us";

constexpr int scVersion = 2;

int32_t readS32(const uint8_t* header, int offset)
{
    return int32_t(QzReadBE32(header + offset));
}

// A table of count records of size bytes at the offset stored at `offsetField`,
// all inside the header block; an empty table always fits.
bool tableFits(ClImageCheck& check, int countField, int offsetField, uint32_t size, const char* what)
{
    const uint8_t* header = check.view().base();
    const int32_t count = readS32(header, countField);
    if (count < 0)
    {
        return check.fail("%s: a count of %d", what, count);
    }
    return count == 0 || check.read(QzReadBE32(header + offsetField), uint32_t(count), size, what);
}

bool hasBuffer(int status)
{
    return status == ClFile::eStreamFinished || status == 11 || status == ClFile::eStreamStreaming;
}
} // namespace

// Has to succeed before the table readers are used: getTrackCategoryId() and getMarker() add
// offsets stored in the header to h and do no range checks of their own.
bool ClAudioSegmentType::checkHeader(const uint8_t* h, const char* file)
{
    static const uint8_t scMagic[8] = {'s', 'e', 'g', 0, 'w', 'i', 'i', 0};
    ClImageCheck check(ClImageView(const_cast<uint8_t*>(h), scHeaderSize, "ClAudioSegmentCue", file), nullptr);
    if (std::memcmp(h, scMagic, sizeof(scMagic)) != 0 || QzReadBE32(h + 8) != uint32_t(scVersion))
    {
        return check.fail("not a version %d segment", scVersion);
    }
    const int channels = getChannelCount(h);
    // Only mono and stereo pass, which also keeps readHeader() from dividing the block size by
    // zero.
    if (channels != 1 && channels != 2)
    {
        return check.fail("%d channels", channels);
    }
    // Counts above the tables' room would read past the block; more than four tracks are only not kept.
    return tableFits(check, 40, 44, scTrackSize, "tracks") && tableFits(check, 48, 52, scMarkerSize, "markers");
}

uint32_t ClAudioSegmentType::getSampleRate(const uint8_t* h)
{
    return QzReadBE32(h + 24);
}

int ClAudioSegmentType::getLoopLength(const uint8_t* h)
{
    return readS32(h, 28);
}

bool ClAudioSegmentType::isLooping(const uint8_t* h)
{
    return QzReadBE32(h + 32) != 0;
}

int ClAudioSegmentType::getChannelCount(const uint8_t* h)
{
    return readS32(h, 36);
}

// Clamped to 0..4, so a header with 7 tracks reports 4.
int ClAudioSegmentType::getTrackCount(const uint8_t* h)
{
    const int count = readS32(h, 40);
    return count < 0 ? 0 : count > scMaxTracks ? scMaxTracks : count;
}

// The id is the first word of a 12-byte record: with a table at offset 64, track 2 is read at 64 +
// 2 * 12 = 88. The caller keeps track below getTrackCount().
int ClAudioSegmentType::getTrackCategoryId(const uint8_t* h, int track)
{
    return readS32(h, int(QzReadBE32(h + 44)) + track * scTrackSize);
}

int ClAudioSegmentType::getMarkerCount(const uint8_t* h)
{
    const int count = readS32(h, 48);
    return count < 0 ? 0 : count;
}

// Decodes one 24-byte record into host byte order. The index has to be below getMarkerCount(), as
// it is not checked here.
ClAudioSegmentType::ClMarker ClAudioSegmentType::getMarker(const uint8_t* h, int index)
{
    const uint8_t* m = h + QzReadBE32(h + 52) + index * scMarkerSize;
    const uint32_t word = QzReadBE32(m);
    ClMarker marker;
    // The top four bits are the type and the next four the subtype: 0x12000000 gives type 1 and
    // subtype 2.
    marker.mType = int(word >> 28);
    marker.mSubtype = int((word >> 24) & 0xF);
    const uint32_t value = QzReadBE32(m + 4);
    // The word is put into host order as an integer and its bits are then copied, because a plain
    // conversion would change the number.
    std::memcpy(&marker.mValue, &value, sizeof(value));
    marker.mSamplePosition = readS32(m, 8);
    for (int i = 0; i < 3; ++i)
    {
        marker.maParameters[i] = readS32(m, 12 + 4 * i);
    }
    return marker;
}

bool ClAudioSegmentCue::initialize(int count)
{
    QzStrcpy(saPath, sizeof(saPath), "audio");
    QzStrcpy(saLanguage, sizeof(saLanguage), "us");
    if (!sSegmentCues.initialize(ClMemory::permanentAllocate, count))
    {
        ClDevConsole::printf("ClAudioSegmentCue: {rERROR}: no memory for %d segment cues\n", count);
        return false;
    }
    return true;
}

// The loop takes index 0 each time and ends only because free() removes the cue from the live
// ones.
void ClAudioSegmentCue::reset()
{
    while (sSegmentCues.getCount() > 0)
    {
        sSegmentCues.get(0)->free();
    }
    sSegmentCues.reset();
}

void ClAudioSegmentCue::terminate()
{
    reset();
}

ClAudioArray<ClAudioSegmentCue>& ClAudioSegmentCue::pool()
{
    return sSegmentCues;
}

void ClAudioSegmentCue::setPathname(const char* path)
{
    QzStrcpy(saPath, sizeof(saPath), path ? path : "");
}

void ClAudioSegmentCue::setLanguage(const char* language)
{
    QzStrcpy(saLanguage, sizeof(saLanguage), language ? language : "");
}

const char* ClAudioSegmentCue::getLanguage()
{
    return saLanguage;
}

// Returns null when the pool is full. The new cue starts loading at the next tick, before any
// keyOn(), and still counts as idle, which is what lets the first keyOn() through.
ClAudioSegmentCue* ClAudioSegmentCue::allocate(int handle, int priority, const char* name, bool reports,
                                               bool positional)
{
    ClAudioSegmentCue* cue = sSegmentCues.allocate();
    if (!cue)
    {
        return nullptr;
    }
    // The slot is destroyed and rebuilt in place so that nothing of its last use remains. The
    // pool's index would be lost with the rest, so it is carried across.
    const int index = cue->mPoolIndex;
    cue->~ClAudioSegmentCue();
    new (cue) ClAudioSegmentCue();
    cue->mPoolIndex = index;
    QzStrcpy(cue->maName, sizeof(cue->maName), name ? name : "");
    cue->mReferenceHandle = handle;
    cue->mPriority = priority;
    cue->mbReports = reports;
    cue->mbPositional = positional;
    cue->mState = STATE_STARTED;
    return cue;
}

// A linear search over the live cues that gives the first match, or null if no live cue has the
// handle.
ClAudioSegmentCue* ClAudioSegmentCue::get(int handle)
{
    for (int i = 0; i < sSegmentCues.getCount(); ++i)
    {
        if (sSegmentCues.get(i)->mReferenceHandle == handle)
        {
            return sSegmentCues.get(i);
        }
    }
    return nullptr;
}

void ClAudioSegmentCue::tick(TypeCallback typeCallback, MarkerCallback markerCallback)
{
    for (int i = 0; i < sSegmentCues.getCount(); ++i)
    {
        ClAudioSegmentCue* cue = sSegmentCues.get(i);
        // The state moves first, so a cue that starts playing in this tick has its markers looked
        // at in the same tick.
        cue->tickState(typeCallback);
        cue->tickMarkerIndex(markerCallback);
    }
}

void ClAudioSegmentCue::closeStream()
{
    if (mStream)
    {
        ClFile::closeStream(mStream);
        mStream = 0;
    }
}

// Can be called at any stage: a missing voice or stream is skipped, and both handles are cleared
// so that a second call does nothing.
void ClAudioSegmentCue::release()
{
    if (mpVoice)
    {
        mpVoice->stop();
        mpVoice->free();
        mpVoice = nullptr;
    }
    closeStream();
}

// Takes the first block of the stream as the header. Until a block is there it returns with the
// state unchanged, and the next tick tries again.
void ClAudioSegmentCue::readHeader(TypeCallback typeCallback)
{
    const int size = ClFile::beginGetStream(mStream);
    if (size <= 0)
    {
        return;
    }
    // The header is copied into the cue because it is still read during playback, long after this
    // stream block has been given back. A first block under 16,384 bytes counts as a bad header.
    const bool copied = size >= ClAudioSegmentType::scHeaderSize &&
                        ClFile::getStream(mStream, 0, ClAudioSegmentType::scHeaderSize, maHeader) != nullptr;
    ClFile::endGetStream(mStream);
    if (!copied || !ClAudioSegmentType::checkHeader(maHeader, maName))
    {
        ClDevConsole::printf("ClAudioSegmentCue: {yWARNING}: %s has a bad header\n", maName);
        closeStream();
        mState = STATE_BAD_HEADER;
        return;
    }
    mbHeaderValid = true;
    // Sent before the voice exists, so settings made from inside the callback are stored and reach
    // the voice at key-on.
    if (mbReports && typeCallback)
    {
        typeCallback(mReferenceHandle, maHeader);
    }
    const int channels = ClAudioSegmentType::getChannelCount(maHeader);
    // Replaces a rate set before the header was read; setSampleRate() has a lasting effect only
    // after this point.
    mSampleRate = int(ClAudioSegmentType::getSampleRate(maHeader));
    // 16,384 bytes for mono, 8,192 for each channel in stereo.
    mBytesPerChannel = scBlockSize / channels;
    if (ClAudioSegmentType::isLooping(maHeader))
    {
        // The loop goes back to byte 16,384, just past the header, so that the header is not
        // played as sound.
        ClFile::setStreamLoop(mStream, ClAudioSegmentType::scHeaderSize);
    }
    mpVoice = ClAudioMachineVoice::allocate(channels, mSampleRate, ClAudioMachineVoice::TYPE_STREAM, scBlockSize,
                                            true, mbPositional);
    // Without a voice the cue ends as free and idle, and a later keyOn() can start it again from
    // the opening of the file.
    if (!mpVoice)
    {
        closeStream();
        mState = STATE_FREE;
        mbIdle = true;
        return;
    }
    mState = STATE_PRECACHED;
}

void ClAudioSegmentCue::queueStreamData()
{
    // Readiness is tested before a block is taken from the stream; otherwise a block the voice has
    // no room for would be lost.
    if (!mpVoice || !mpVoice->isQueueReady())
    {
        return;
    }
    if (ClFile::beginGetStream(mStream) <= 0)
    {
        return;
    }
    // The ring buffer is a whole block: a short last read leaves its tail as it was.
    mpVoice->queueData(ClFile::getStream(mStream, 0, scBlockSize), false);
    ClFile::endGetStream(mStream);
}

void ClAudioSegmentCue::tickState(TypeCallback typeCallback)
{
    // Fits the longest name: three parts of up to 259 characters, two slashes and the closing zero
    // make 777 + 2 + 1 = 780.
    char name[scNameSize * 3];
    switch (mState)
    {
    case STATE_STARTED:
        // With language "us" and path "audio", a cue named x opens us/audio/x. With no language
        // set it goes straight to ww/audio/x.
        if (saLanguage[0])
        {
            std::snprintf(name, sizeof(name), "%s/%s/%s", saLanguage, saPath, maName);
            mState = STATE_PRECACHING_LANGUAGE;
        }
        else
        {
            std::snprintf(name, sizeof(name), "ww/%s/%s", saPath, maName);
            mState = STATE_PRECACHING;
        }
        mStream = ClFile::openStream(name);
        if (!mStream)
        {
            mState = STATE_FREE;
            mbIdle = true;
        }
        break;
    case STATE_PRECACHING_LANGUAGE:
    {
        const int status = ClFile::getStreamStatus(mStream);
        // A file missing from the language folder is looked for once more under ww; only if it is
        // missing there too does the cue reach STATE_NOT_FOUND.
        if (status == ClFile::eStreamNotFound)
        {
            closeStream();
            std::snprintf(name, sizeof(name), "ww/%s/%s", saPath, maName);
            mStream = ClFile::openStream(name);
            mState = mStream ? STATE_PRECACHING : STATE_FREE;
            mbIdle = mbIdle || !mStream;
        }
        else if (hasBuffer(status))
        {
            mState = STATE_PRECACHING;
        }
        break;
    }
    case STATE_PRECACHING:
    {
        const int status = ClFile::getStreamStatus(mStream);
        if (status == ClFile::eStreamNotFound)
        {
            closeStream();
            mState = STATE_NOT_FOUND;
        }
        else if (hasBuffer(status) && ClFile::getStreamBufferCount(mStream) > 0)
        {
            readHeader(typeCallback);
        }
        break;
    }
    case STATE_PRECACHED:
        // Waits until setPause() and setMute() have each been called once. The values do not
        // matter: setPause(false) counts as well.
        if (mbPauseSet && mbMuteSet)
        {
            mState = STATE_CACHING;
        }
        break;
    case STATE_NOT_FOUND:
    case STATE_BAD_HEADER:
        mbIdle = true;
        break;
    case STATE_CACHING:
        // Two blocks are wanted because key-on queues two in a row. A file too short to fill them
        // gets through by being finished.
        if (ClFile::getStreamBufferCount(mStream) >= 2 || ClFile::getStreamStatus(mStream) == ClFile::eStreamFinished)
        {
            mState = STATE_PAUSED;
        }
        break;
    case STATE_PAUSED:
        if (mbKeyOnRequested)
        {
            mbKeyOnRequested = false;
            // The cue can get here without a voice only if it was lost on the way; it is then
            // wound down through STATE_STOP.
            if (!mpVoice)
            {
                mState = STATE_STOP;
                break;
            }
            // The new voice knows none of the cue's settings, so all the stored ones are passed on
            // and the first data queued before keyOn() makes it audible.
            mpVoice->setPause(mbPause);
            mpVoice->setMute(mbMute);
            mpVoice->setReverb(mbReverb);
            mpVoice->setEnvelope(mpEnvelope);
            mpVoice->setPosition(mPosition);
            mpVoice->setVolume(mVolume);
            mpVoice->setRange(mRange);
            mpVoice->setSampleRate(mSampleRate);
            queueStreamData();
            queueStreamData();
            mpVoice->keyOn();
            mState = STATE_PLAYING;
        }
        break;
    case STATE_PLAYING:
        // At most one block is queued per tick. If the voice has no room, the block stays in the
        // stream for a later tick.
        if (ClFile::getStreamBufferCount(mStream) > 0)
        {
            queueStreamData();
        }
        else if (ClFile::getStreamStatus(mStream) == ClFile::eStreamFinished)
        {
            closeStream();
            mpVoice->closeQueue();
            mState = STATE_END_OF_FILE;
        }
        // Also catches a voice that went quiet early, for instance after keyOff(), and overrides
        // the end-of-file state set just above.
        if (mpVoice->isIdle())
        {
            mState = STATE_STOP;
        }
        break;
    case STATE_END_OF_FILE:
        if (mpVoice->isIdle())
        {
            mState = STATE_STOP;
        }
        break;
    case STATE_STOP:
        // Voice and stream go, but the cue keeps its pool slot, name and settings, so keyOn() can
        // play it again. Clearing the marker progress lets the markers be sent again.
        release();
        mState = STATE_FREE;
        mLastLocal = 0;
        mNextMarker = 0;
        mTypeZeroMarkers = 0;
        mbIdle = true;
        break;
    default:
        break;
    }
}

int ClAudioSegmentCue::getCurrentLocalSampleCount()
{
    const int count = getCurrentSampleCount();
    // Without a loop length the segment plays through once: its local
    // position is how far it has played (as 0 its fades, preload points and
    // markers would never be reached).
    const int loop = mbHeaderValid ? ClAudioSegmentType::getLoopLength(maHeader) : 0;
    // With a loop of 48,000 samples a count of 100,000 gives 4,000. The test for a positive length
    // also keeps the division away from zero.
    return loop > 0 ? count % loop : count;
}

// Sends at most one marker per tick and looks only at the next one, so markers go out in table
// order even when a later entry has an earlier position.
void ClAudioSegmentCue::tickMarkerIndex(MarkerCallback markerCallback)
{
    if (!mbHeaderValid || mState != STATE_PLAYING)
    {
        return;
    }
    const int markers = ClAudioSegmentType::getMarkerCount(maHeader);
    if (markers == 0)
    {
        return;
    }
    const int local = getCurrentLocalSampleCount();
    // A position that has gone backwards means the loop has started over: with a loop of 48,000,
    // going from 47,000 to 48,500 gives a local 500, and the markers begin again at index 0.
    if (local < mLastLocal)
    {
        mNextMarker = 0;
        mTypeZeroMarkers = 0;
    }
    if (mNextMarker < markers)
    {
        const ClAudioSegmentType::ClMarker marker = ClAudioSegmentType::getMarker(maHeader, mNextMarker);
        if (local >= marker.mSamplePosition)
        {
            if (mbReports && markerCallback)
            {
                markerCallback(mReferenceHandle, marker);
            }
            mTypeZeroMarkers += marker.mType == 0 ? 1 : 0;
            // Advances even when nothing is reported, so the index keeps following the play
            // position.
            ++mNextMarker;
        }
    }
    mLastLocal = local;
}

// The codes run from 5 to 10. A cue at its end or stopping still answers 9 until its voice and
// stream are released, and the loading states share 7.
int ClAudioSegmentCue::getStatusCode() const
{
    switch (mState)
    {
    case STATE_NOT_FOUND:
        return 5;
    case STATE_BAD_HEADER:
        return 6;
    case STATE_PAUSED:
        return 8;
    case STATE_PLAYING:
    case STATE_END_OF_FILE:
    case STATE_STOP:
        return 9;
    case STATE_FREE:
        return 10;
    default:
        return 7;
    }
}

void ClAudioSegmentCue::free()
{
    // A second call on a cue already returned to the pool ends here, so its slot is not given back
    // twice.
    if (!sSegmentCues.isLive(this))
    {
        return;
    }
    release();
    mState = STATE_FREE;
    mbIdle = true;
    sSegmentCues.free(this);
}

// Only notes the request; the voice starts in tick() once the cue has reached STATE_PAUSED. A cue
// that is not idle ignores the call, so a playing segment is not restarted.
void ClAudioSegmentCue::keyOn()
{
    if (!mbIdle)
    {
        return;
    }
    mbKeyOnRequested = true;
    mbIdle = false;
    if (mState == STATE_FREE)
    {
        mState = STATE_STARTED;
    }
}

void ClAudioSegmentCue::keyOff()
{
    // Relies on the order of the states: everything up to STATE_PAUSED has no sound yet and can
    // stop directly. A sounding voice is keyed off instead, and tick() stops the cue once that
    // voice is idle.
    if (mState <= STATE_PAUSED)
    {
        mState = STATE_STOP;
    }
    else if ((mState == STATE_PLAYING || mState == STATE_END_OF_FILE) && mpVoice)
    {
        mpVoice->keyOff();
    }
}

// Only sets the state, so the voice and the stream live on until the next tick releases them.
void ClAudioSegmentCue::stop()
{
    mState = STATE_STOP;
}

void ClAudioSegmentCue::setPause(bool pause)
{
    mbPause = pause;
    // Records that a value was given at all, which STATE_PRECACHED waits for.
    mbPauseSet = true;
    if (mpVoice)
    {
        mpVoice->setPause(pause);
    }
}

void ClAudioSegmentCue::setMute(bool mute)
{
    mbMute = mute;
    mbMuteSet = true;
    if (mpVoice)
    {
        mpVoice->setMute(mute);
    }
}

void ClAudioSegmentCue::setReverb(bool reverb)
{
    mbReverb = reverb;
    if (mpVoice)
    {
        mpVoice->setReverb(reverb);
    }
}

void ClAudioSegmentCue::setEnvelope(const ClAudioEnvelope* envelope)
{
    // Only the pointer is kept, so the envelope has to stay alive as long as the cue may use it.
    mpEnvelope = envelope;
    if (mpVoice)
    {
        mpVoice->setEnvelope(envelope);
    }
}

void ClAudioSegmentCue::setPriority(int priority)
{
    mPriority = priority;
}

void ClAudioSegmentCue::setPosition(const ClVector3d& position)
{
    mPosition = position;
    if (mpVoice)
    {
        mpVoice->setPosition(position);
    }
}

void ClAudioSegmentCue::setVolume(const ClVector2d& volume)
{
    mVolume = volume;
    if (mpVoice)
    {
        mpVoice->setVolume(volume);
    }
}

void ClAudioSegmentCue::setRange(const ClVector2d& range)
{
    mRange = range;
    if (mpVoice)
    {
        mpVoice->setRange(range);
    }
}

void ClAudioSegmentCue::setSampleRate(int rate)
{
    mSampleRate = rate;
    if (mpVoice)
    {
        mpVoice->setSampleRate(rate);
    }
}

void ClAudioSegmentCue::setPlayOnRemote(int mask)
{
    if (mpVoice)
    {
        mpVoice->setPlayOnRemote(mask);
    }
}

bool ClAudioSegmentCue::isIdle()
{
    return mbIdle;
}

int ClAudioSegmentCue::getCurrentSampleRate()
{
    return mSampleRate;
}

int ClAudioSegmentCue::getCurrentSampleCount()
{
    // Reads 0 before the voice exists and again after it has been released.
    return mpVoice ? mpVoice->getCurrentSampleCount() : 0;
}
