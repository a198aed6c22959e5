/*
 * Builds save file images for tests. The setters store a value and return the writer, so calls
 * chain in any order, except that fullPayload drops the records added before it. Nothing is laid
 * out until write, which fills a fresh buffer from the stored values and can be called again after
 * further changes. The checksum comes last there, since it is summed from bytes already in place.
 */
#include "support/SaveFileWriter.h"

#include <cstring>

#include "support/ImageBytes.h"

std::vector<uint8_t> SaveFileWriter::empty()
{
    std::vector<uint8_t> bytes(scFileSize, 0);
    std::memcpy(bytes.data(), "ZERO", 4);
    return bytes;
}

std::vector<uint8_t> SaveFileWriter::damaged()
{
    std::vector<uint8_t> bytes(scFileSize);
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        bytes[i] = uint8_t(i * 7 + 1);
    }
    return bytes;
}

SaveFileWriter& SaveFileWriter::record(uint32_t key, uint32_t value)
{
    mRecords.emplace_back(key, value);
    return *this;
}

SaveFileWriter& SaveFileWriter::fullPayload()
{
    mRecords.clear();
    for (uint32_t key = 1; key <= scMaxRecords; ++key)
    {
        mRecords.emplace_back(key, key * 3);
    }
    return *this;
}

SaveFileWriter& SaveFileWriter::level(const std::string& name)
{
    mLevel = name;
    return *this;
}

SaveFileWriter& SaveFileWriter::spawnId(uint32_t id)
{
    mSpawnId = id;
    return *this;
}

SaveFileWriter& SaveFileWriter::character(int32_t character)
{
    mCharacter = character;
    return *this;
}

SaveFileWriter& SaveFileWriter::chapter(int32_t chapter)
{
    mChapter = chapter;
    return *this;
}

SaveFileWriter& SaveFileWriter::levelId(uint32_t id)
{
    mLevelId = id;
    return *this;
}

SaveFileWriter& SaveFileWriter::times(float game, float mission)
{
    mGameTime = game;
    mMissionTime = mission;
    return *this;
}

SaveFileWriter& SaveFileWriter::quests(uint32_t percent)
{
    mQuests = percent;
    return *this;
}

SaveFileWriter& SaveFileWriter::magic(const char* four)
{
    // Takes exactly four characters, so `four` must point to at least that many; a shorter text
    // would be read past its end.
    mMagic.assign(four, 4);
    return *this;
}

SaveFileWriter& SaveFileWriter::version(uint16_t version)
{
    mVersion = version;
    return *this;
}

SaveFileWriter& SaveFileWriter::platform(uint16_t version)
{
    mPlatform = version;
    return *this;
}

SaveFileWriter& SaveFileWriter::payloadSize(uint32_t size)
{
    // A flag marks the size as given, so that 0 can be forced too.
    mbPayloadSizeSet = true;
    mPayloadSize = size;
    return *this;
}

SaveFileWriter& SaveFileWriter::checksumOffset(uint32_t offset)
{
    mChecksumOffset = offset;
    return *this;
}

std::vector<uint8_t> SaveFileWriter::write() const
{
    std::vector<uint8_t> bytes(scFileSize, 0);
    std::memcpy(bytes.data(), mMagic.data(), 4);
    QzImageWrite16(bytes, 4, mVersion);
    QzImageWrite16(bytes, 6, mPlatform);
    QzImageWrite32(bytes, 8, mSpawnId);
    QzImageWrite32(bytes, 16, uint32_t(mCharacter));
    QzImageWrite32(bytes, 20, QzImageFloatBits(mGameTime));
    QzImageWrite32(bytes, 24, QzImageFloatBits(mMissionTime));
    QzImageWrite32(bytes, 28, uint32_t(mChapter));
    QzImageWrite32(bytes, 32, mLevelId);
    // The name's field is 16 bytes, 36 to 51. Copying at most 15 leaves the last one zero as the
    // terminator.
    std::memcpy(bytes.data() + 36, mLevel.data(), mLevel.size() < 15 ? mLevel.size() : 15);
    QzImageWrite32(bytes, 52, mQuests);
    size_t at = 64;
    // Records past the 1784th are dropped: 64 + 1784 * 8 is 14336, the end of the buffer.
    for (size_t i = 0; i < mRecords.size() && i < scMaxRecords; ++i, at += 8)
    {
        QzImageWrite32(bytes, at, mRecords[i].first);
        QzImageWrite32(bytes, at + 4, mRecords[i].second);
    }
    const uint32_t used = uint32_t(at - 64);
    const uint32_t size = mbPayloadSizeSet ? mPayloadSize : used;
    QzImageWrite32(bytes, 56, size);
    // The sum starts from the magic as a big-endian word and adds the payload bytes one by one;
    // the other header fields don't count. A single record {1, 3} adds 4.
    uint32_t sum = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    // A forced size also sets how many bytes are summed, capped at the payload so the loop stays
    // in the buffer.
    for (uint32_t i = 0; i < size && i < scPayloadSize; ++i)
    {
        sum += bytes[64 + i];
    }
    QzImageWrite32(bytes, 12, sum + mChecksumOffset);
    return bytes;
}
