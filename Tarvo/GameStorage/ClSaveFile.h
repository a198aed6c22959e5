#pragma once
#include <cstddef>
#include <cstdint>

#include "QzMachine/MachineStorage/QzStorage.h"
#include "QzMath/ClUtf8Ptr.h"
#include "QzMath/QzBE.h"

class ClPersistentStore;
class InStorageArea;

namespace QzLoadGameManagement
{
// The 64 bytes in front of a save's payload: what the slot lists read without
// restoring anything. Big-endian, as the console writes it.
struct ClSaveFileHeader_Basic
{
    static constexpr uint16_t scPlatformVersion = 2;
    static constexpr unsigned int scLevelNameSize = 16;

    QzBE<uint32_t> mMagic;
    QzBE<uint16_t> mVersion;
    QzBE<uint16_t> mPlatformVersion;
    QzBE<uint32_t> mSpawnId;
    QzBE<uint32_t> mChecksum;
    QzBE<int32_t> mCharacter;
    QzBE<float> mGameTime;
    QzBE<float> mMissionTime;
    QzBE<int32_t> mChapter;
    QzBE<uint32_t> mLevel;
    char mLevelName[scLevelNameSize];
    QzBE<uint32_t> mQuestsCompletePercentage;
    QzBE<uint32_t> mPayloadSize;
    uint8_t mPad[4];

    void prepare() { mPlatformVersion = scPlatformVersion; }
    bool validate() const { return mPlatformVersion == scPlatformVersion; }
};
static_assert(sizeof(ClSaveFileHeader_Basic) == 64);
static_assert(offsetof(ClSaveFileHeader_Basic, mLevelName) == 36);
static_assert(offsetof(ClSaveFileHeader_Basic, mPayloadSize) == 56);

// The one buffer every save, header read and load goes through: the header
// and the serialised game-state store.
class ClSaveFile
{
public:
    static constexpr uint32_t FILE_MAGIC = 0x54485347;       // "THSG"
    static constexpr uint32_t FILE_EMPTY_MAGIC = 0x5A45524F; // "ZERO"
    static constexpr uint16_t scVersion = 3;
    static constexpr unsigned int scPayloadSize = 14272;
    static constexpr unsigned int scFileSize = sizeof(ClSaveFileHeader_Basic) + scPayloadSize;
    static constexpr unsigned int scDescriptionSize = 128;

    struct Image
    {
        ClSaveFileHeader_Basic mHeader;
        uint8_t mPayload[scPayloadSize];
    };
    static_assert(sizeof(Image) == 14336);

    static ClSaveFile& instance();

    // Header and payload from a store (the autosave passes the respawn store);
    // character, chapter and level come from the current store.
    void prepare(const ClPersistentStore& store);
    // A save of this version whose payload fits and sums right; a refusal is logged.
    bool validate() const;
    bool isEmpty() const { return mImage.mHeader.mMagic == FILE_EMPTY_MAGIC; }
    // After a failed read: the slot then counts as damaged.
    void invalidate();
    // Reserves a slot: the rest of the buffer stays as it is.
    void setToEmpty();
    uint32_t calculateChecksum() const;

    const uint8_t* getPayload() const { return mImage.mPayload; }
    uint32_t getPayloadSize() const { return mImage.mHeader.mPayloadSize; }
    uint32_t getSpawnId() const { return mImage.mHeader.mSpawnId; }
    // Up to 15 characters, always terminated.
    const char* getLevelName() const;
    int getChapter() const { return mImage.mHeader.mChapter; }
    int getCharacter() const { return mImage.mHeader.mCharacter; }
    float getSavedAbsoluteSec() const { return mImage.mHeader.mGameTime; }
    float getSavedMissionAbsoluteSec() const { return mImage.mHeader.mMissionTime; }
    uint32_t getQuestsCompletePercentage() const { return mImage.mHeader.mQuestsCompletePercentage; }
    QzStorage::ClByteBuffer& getStorageBuffer() { return mBuffer; }
    // The buffer zeroed for a read, so a short file leaves nothing of the last one.
    QzStorage::ClByteBuffer& beginRead();
    const Image& getImage() const { return mImage; }
    Image& getImage() { return mImage; }

    // The text the console's save screen shows beside the file; the characters formatted.
    int getDescription(char* buffer, int size) const;

    // The level a restore goes to, at most 63 characters. The header keeps only
    // 15; a longer level whose first 15 characters and display name match
    // exactly one level of the level table gets its full name back.
    void getRestoreLevelName(char* buffer, unsigned int size) const;
    // A valid save into the current store and the clocks, then the level change.
    bool restore() const;

    // Writes the buffer as it is now. The device is given a copy, so the buffer
    // may be prepared or read into again while the write is pending; a second
    // write while the first is still pending is refused (NO_REQUEST).
    QzStorage::RequestId write(InStorageArea& area, const QzStorage::ClFilename& name, ClUtf8Ptr description);
    bool isWritePending() const { return mWriteRequest != QzStorage::NO_REQUEST; }
    // Every storage result passes here: the copy is free again once its write ended.
    void onStorageResult(const QzStorage::ClResult& result);

    // Host tests: a zeroed buffer and no pending write.
    void hostReset();

private:
    ClSaveFile();

    Image mImage;
    mutable char maLevelName[ClSaveFileHeader_Basic::scLevelNameSize] = {};
    QzStorage::ClByteBuffer mBuffer;
    Image mWriteCopy;
    QzStorage::RequestId mWriteRequest = QzStorage::NO_REQUEST;
};

// The file and storage area the current game saves to.
class ClSaveSlot
{
public:
    static constexpr unsigned int scFilenameSize = 32;

    static ClSaveSlot& instance();

    // At most 31 characters; also names the profile file that pairs with it
    // ("thorn02.sav" with "thorn02.prf"). A null or empty name resets the profile manager.
    void setFilename(const char* name);
    const char* getFilename() const { return mFilename; }
    bool isValid() const { return mStorageAreaHandle != QzStorage::NO_HANDLE && mFilename[0] != 0; }
    void reset();

    char mFilename[scFilenameSize] = {};
    QzStorage::Handle mStorageAreaHandle = QzStorage::NO_HANDLE;
};
} // namespace QzLoadGameManagement
