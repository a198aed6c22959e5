/*
 * Converts game state to and from one fixed-size save image. prepare fills the image from a store,
 * write hands the device a second copy, beginRead clears the image for incoming data, and restore
 * applies it once validate accepts it. Since saves, header reads and loads share that image, its
 * contents hold only until the next prepare or read. ClSaveSlot keeps the current save's filename
 * and the profile manager's filename in step.
 */
#include "Tarvo/GameStorage/ClSaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/MachineProfile/Impl/ClProfileManager_Base.h"
#include "QzMachine/MachineStorage/InStorageArea.h"
#include "QzMath/QzString.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameQuest/QzQuestManagement.h"
#include "Tarvo/Mode/ClGameModeTransition.h"

namespace QzLoadGameManagement
{
namespace
{
// The 16-byte field keeps 15 characters and a terminator, so a stored name of exactly 15 may be a
// longer one cut short.
constexpr unsigned int scStoredNameLength = ClSaveFileHeader_Basic::scLevelNameSize - 1;

// Indexed by the stored character number; the null at 0 gives empty text.
const char* const scaCharacterNames[] = {nullptr, "XU_16_003", "XU_16_004", "XU_16_005", "XU_16_051"};
const char* const scaChapterNames[] = {nullptr,     "XU_06_022", "XU_06_023", "XU_06_024", "XU_06_025",
                                       "XU_06_026", "XU_06_027", "XU_06_028", "XU_06_029"};

// The text of a string id; "" for none and when the string tables lack it.
const char* textOrEmpty(const char* id)
{
    const SYMBOL symbol = id ? QzMakeSymbol(id) : SYMBOL_NULL;
    return QzStringRegistry::contains(symbol) ? QzStringRegistry::get(symbol) : "";
}

// The text of a table's id for a value; "" outside the table and for none.
template <unsigned int N> const char* tableText(const char* const (&table)[N], int value)
{
    // The value may come from a damaged file. The chapter table has entries 0 to 8, so chapter 9
    // or -1 gives empty text instead of reading past it.
    const char* id = value >= 0 && value < int(N) ? table[value] : nullptr;
    return textOrEmpty(id);
}

int storeInt(const ClPersistentStore& store, const char* key)
{
    // The result is dereferenced directly, so the key must name an integer the store has.
    return *store.getIntData(ClPersistentStore::getIndex(QzMakeSymbol(key)));
}
} // namespace

ClSaveFile& ClSaveFile::instance()
{
    static ClSaveFile sInstance;
    return sInstance;
}

ClSaveFile::ClSaveFile()
{
    hostReset();
}

void ClSaveFile::hostReset()
{
    std::memset(&mImage, 0, sizeof(mImage));
    std::memset(&mWriteCopy, 0, sizeof(mWriteCopy));
    // The buffer points straight at the image, so a completed read leaves header and payload in
    // place with no further copying.
    mBuffer.mpBuffer = reinterpret_cast<uint8_t*>(&mImage);
    mBuffer.mSize = scFileSize;
    mWriteRequest = QzStorage::NO_REQUEST;
}

void ClSaveFile::prepare(const ClPersistentStore& store)
{
    // Two stores are in play: payload, spawn id and level name come from the argument, while
    // character, chapter and display name come from the current one.
    const ClPersistentStore& current = ClPersistentStore::sCurrentStore;
    ClSaveFileHeader_Basic& header = mImage.mHeader;
    // The unused tail after the payload is written to the device as well, so it must not carry
    // bytes of an earlier save.
    std::memset(mImage.mPayload, 0, sizeof(mImage.mPayload));
    header.mVersion = scVersion;
    header.mPayloadSize = store.writeToBuffer(mImage.mPayload, scPayloadSize);
    header.mMagic = FILE_MAGIC;
    // Needs the magic, the payload size and the payload in place first. The other header fields
    // are not part of the sum and may follow.
    header.mChecksum = calculateChecksum();
    header.mSpawnId = uint32_t(storeInt(store, "/Game/SpawnId"));
    std::memset(header.mLevelName, 0, sizeof(header.mLevelName));
    std::memcpy(header.mLevelName, store.maLevelName, strnlen(store.maLevelName, scStoredNameLength));
    header.mCharacter = storeInt(current, "/Player/Character");
    header.mGameTime = ClClock::getAbsoluteSec();
    header.mMissionTime = ClClock::getMissionAbsoluteSec();
    header.mChapter = storeInt(current, "/Story/Chapter");
    const ClLevelRecord* level = ClLevelDB::instance().getLevel(current.maLevelName);
    // The record found is trusted for its display name only if its filename really is the current
    // level. Otherwise 0 is stored, which getRestoreLevelName takes as no display name to compare.
    const bool named = level && current.maLevelName[0] && strcasecmp(level->getFilename(), current.maLevelName) == 0;
    header.mLevel = named ? uint32_t(level->getNameStringId()) : 0u;
    header.mQuestsCompletePercentage = QzQuestManagement::getQuestsCompletePercentage();
    std::memset(header.mPad, 0, sizeof(header.mPad));
    header.prepare();
}

uint32_t ClSaveFile::calculateChecksum() const
{
    const uint32_t size = mImage.mHeader.mPayloadSize;
    uint32_t sum = mImage.mHeader.mMagic;
    // Starts from the magic and adds each byte, wrapping at 32 bits: payload bytes 1, 2, 3 give
    // 0x54485347 + 6 = 0x5448534D. The second bound stops a bad size from running past the array.
    for (uint32_t i = 0; i < size && i < scPayloadSize; ++i)
    {
        sum += mImage.mPayload[i];
    }
    return sum;
}

bool ClSaveFile::validate() const
{
    const ClSaveFileHeader_Basic& header = mImage.mHeader;
    if (header.mMagic != FILE_MAGIC || header.mVersion != scVersion)
    {
        // A reserved slot is refused as well, but without a log line, since it is an expected
        // state.
        if (!isEmpty())
        {
            ClDevConsole::printf("{cStorage} save refused: magic 0x%08X version %u is not a save of version %u\n",
                                 unsigned(header.mMagic), unsigned(header.mVersion), unsigned(scVersion));
        }
        return false;
    }
    // Checked before the sum, which would otherwise cover only the part that fits.
    if (header.mPayloadSize > scPayloadSize)
    {
        ClDevConsole::printf("{cStorage} save refused: payload of %u bytes is larger than %u\n",
                             unsigned(header.mPayloadSize), scPayloadSize);
        return false;
    }
    const uint32_t sum = calculateChecksum();
    if (header.mChecksum != sum)
    {
        ClDevConsole::printf("{cStorage} save refused: checksum 0x%08X, the payload sums to 0x%08X\n",
                             unsigned(header.mChecksum), unsigned(sum));
        return false;
    }
    if (!header.validate())
    {
        ClDevConsole::printf("{cStorage} save refused: platform version %u\n", unsigned(header.mPlatformVersion));
        return false;
    }
    return true;
}

void ClSaveFile::invalidate()
{
    // Zero matches neither the save magic nor the empty one, so the slot is not mistaken for a
    // reserved one.
    mImage.mHeader.mMagic = 0;
    mImage.mHeader.mVersion = 0;
    mImage.mHeader.mPayloadSize = 0;
    mImage.mHeader.mChecksum = 0;
}

void ClSaveFile::setToEmpty()
{
    // isEmpty now holds while validate still refuses the image, so a reserved slot cannot be
    // restored.
    mImage.mHeader.mMagic = FILE_EMPTY_MAGIC;
    mImage.mHeader.mVersion = 0;
    mImage.mHeader.mPayloadSize = 0;
    mImage.mHeader.mChecksum = 0;
}

const char* ClSaveFile::getLevelName() const
{
    // A file read from the device need not end its name.
    std::memcpy(maLevelName, mImage.mHeader.mLevelName, scStoredNameLength);
    maLevelName[scStoredNameLength] = 0;
    // Points into a member that the next call overwrites; callers that keep the name must copy it.
    return maLevelName;
}

QzStorage::ClByteBuffer& ClSaveFile::beginRead()
{
    std::memset(&mImage, 0, sizeof(mImage));
    return mBuffer;
}

int ClSaveFile::getDescription(char* buffer, int size) const
{
    if (!buffer || size <= 0)
    {
        return 0;
    }
    // A time read from a file may be anything: NaN counts as 0, the rest is held inside int.
    const float stored = mImage.mHeader.mMissionTime;
    const float mission = std::isnan(stored) ? 0.0f : std::clamp(stored, -2.0e9f, 2.0e9f);
    // Rounds to the nearest second, halves away from zero: 3725.6 becomes 3726, shown as 01:02.
    const int seconds = mission >= 0.0f ? int(mission + 0.5f) : int(mission - 0.5f);
    const char* percent = textOrEmpty("XU_23_013");
    QzSnprintf(buffer, unsigned(size), "%s, %s %d%s %02i:%02i", tableText(scaCharacterNames, getCharacter()),
               tableText(scaChapterNames, getChapter()), int(getQuestsCompletePercentage()), percent,
               seconds / 3600, (seconds % 3600) / 60);
    // Counts what is really in the buffer, so a text that was cut reports its cut length.
    return int(strnlen(buffer, unsigned(size)));
}

void ClSaveFile::getRestoreLevelName(char* buffer, unsigned int size) const
{
    if (!buffer || size == 0)
    {
        return;
    }
    const char* stored = getLevelName();
    QzStrcpy(buffer, size, stored);
    // A shorter name was stored whole and needs no lookup.
    if (std::strlen(stored) < scStoredNameLength)
    {
        return;
    }
    const ClLevelDB& levels = ClLevelDB::instance();
    const ClLevelRecord* found = nullptr;
    int matches = 0;
    for (unsigned int i = 0; i < levels.getLevelCount(); ++i)
    {
        const ClLevelRecord* level = levels.getLevel(i);
        const char* name = level ? level->getFilename() : nullptr;
        // Only names longer than the field can have been cut. The display name narrows the
        // candidates unless the header holds 0 for it.
        if (name && std::strlen(name) > scStoredNameLength && strncasecmp(name, stored, scStoredNameLength) == 0 &&
            (mImage.mHeader.mLevel == 0 || uint32_t(level->getNameStringId()) == mImage.mHeader.mLevel))
        {
            found = level;
            ++matches;
        }
    }
    // With two levels sharing the first 15 characters and the display name, the choice would be a
    // guess, so the stored name stays.
    if (matches == 1)
    {
        QzStrcpy(buffer, size < ClPersistentStore::scLevelNameLength ? size : ClPersistentStore::scLevelNameLength,
                 found->getFilename());
    }
}

bool ClSaveFile::restore() const
{
    // Comes before any change, so a refused save leaves the running game's store and clocks as
    // they were.
    if (!validate())
    {
        return false;
    }
    char level[ClPersistentStore::scLevelNameLength];
    getRestoreLevelName(level, sizeof(level));
    ClPersistentStore::sCurrentStore.readFromBuffer(mImage.mPayload, getPayloadSize());
    ClClock::setAbsoluteSec(getSavedAbsoluteSec());
    ClClock::setMissionAbsoluteSec(getSavedMissionAbsoluteSec());
    // Signalled after the store and clocks are in place. Only the low byte of the spawn id is
    // passed, so 0x0102 arrives as 2.
    ClGameModeTransition::signalLevelChange(level, char(getSpawnId() & 0xFF));
    return true;
}

QzStorage::RequestId ClSaveFile::write(InStorageArea& area, const QzStorage::ClFilename& name, ClUtf8Ptr description)
{
    // The device may still be reading mWriteCopy, so it must not be overwritten until that request
    // has ended.
    if (isWritePending())
    {
        ClDevConsole::printf("{cStorage} a save to %s waits: the last save is still being written\n", name.get());
        return QzStorage::NO_REQUEST;
    }
    std::memcpy(&mWriteCopy, &mImage, sizeof(mImage));
    const QzStorage::ClByteBuffer copy = {reinterpret_cast<uint8_t*>(&mWriteCopy), scFileSize};
    // If the area returns NO_REQUEST, nothing counts as pending and the next write may go ahead.
    mWriteRequest = area.writeFile(name, description, copy);
    return mWriteRequest;
}

void ClSaveFile::onStorageResult(const QzStorage::ClResult& result)
{
    // Results of other requests pass through without effect. The error is not looked at, so a
    // failed write frees the copy too.
    if (result.mRequest != QzStorage::NO_REQUEST && result.mRequest == mWriteRequest)
    {
        mWriteRequest = QzStorage::NO_REQUEST;
    }
}

ClSaveSlot& ClSaveSlot::instance()
{
    static ClSaveSlot sInstance;
    return sInstance;
}

void ClSaveSlot::setFilename(const char* name)
{
    QzStrcpy(mFilename, sizeof(mFilename), name ? name : "");
    ClProfileManager_Base* profiles = ClProfileManager_Base::instance();
    if (mFilename[0] == 0)
    {
        profiles->reset();
        return;
    }
    char profile[QzStorage::ClFilename::scSize];
    // Built from the stored, possibly shortened name and not from the argument, so save and
    // profile names stay a pair.
    ClProfileManager_Base::convertToProfileFilename(QzStorage::ClFilename(mFilename), profile, sizeof(profile));
    profiles->setCurrentFilename(profile);
}

void ClSaveSlot::reset()
{
    // Clearing the handle and the name makes isValid false until both are set again.
    mStorageAreaHandle = QzStorage::NO_HANDLE;
    mFilename[0] = 0;
    ClProfileManager_Base::instance()->reset();
}
} // namespace QzLoadGameManagement
