#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes save files as the console lays them out: a 64-byte big-endian header
// and a 14,272-byte payload of {key, value} records, 14,336 bytes in all.
// Valid unless told otherwise: the checksum is summed here, apart from the game.
class SaveFileWriter
{
public:
    static constexpr uint32_t scFileSize = 14336;
    static constexpr uint32_t scPayloadSize = 14272;
    static constexpr uint32_t scMaxRecords = scPayloadSize / 8;

    // A reserved slot: "ZERO" and nothing else.
    static std::vector<uint8_t> empty();
    // Bytes that are no save (a pattern with no magic).
    static std::vector<uint8_t> damaged();

    SaveFileWriter& record(uint32_t key, uint32_t value);
    // As many records as the payload holds, keys 1, 2, ... with value key * 3.
    SaveFileWriter& fullPayload();
    SaveFileWriter& level(const std::string& name); // at most 15 characters are stored
    SaveFileWriter& spawnId(uint32_t id);
    SaveFileWriter& character(int32_t character);
    SaveFileWriter& chapter(int32_t chapter);
    SaveFileWriter& levelId(uint32_t id);
    SaveFileWriter& times(float game, float mission);
    SaveFileWriter& quests(uint32_t percent);
    SaveFileWriter& magic(const char* four);
    SaveFileWriter& version(uint16_t version);
    SaveFileWriter& platform(uint16_t version);
    // Stored as given instead of the records' size.
    SaveFileWriter& payloadSize(uint32_t size);
    // The right checksum plus this (1: a bad checksum).
    SaveFileWriter& checksumOffset(uint32_t offset);

    std::vector<uint8_t> write() const;

private:
    std::vector<std::pair<uint32_t, uint32_t>> mRecords;
    std::string mLevel = "MansionD";
    std::string mMagic = "THSG";
    uint32_t mSpawnId = 0;
    int32_t mCharacter = 1;
    int32_t mChapter = 1;
    uint32_t mLevelId = 0;
    float mGameTime = 0.0f;
    float mMissionTime = 0.0f;
    uint32_t mQuests = 0;
    uint16_t mVersion = 3;
    uint16_t mPlatform = 2;
    bool mbPayloadSizeSet = false;
    uint32_t mPayloadSize = 0;
    uint32_t mChecksumOffset = 0;
};
