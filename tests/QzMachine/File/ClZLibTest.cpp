/*
 * Packs generated data into compressed files, puts them on the test disc and loads them back
 * through ClZLib with a work buffer that may be far smaller than the file. A load returns the
 * number of bytes unpacked, or -1 on failure. After success and failure alike the heap's free size
 * must be what it was, and after a failure every file node must be free again. The last test
 * unpacks from memory, where a cut stream gives what it can.
 */
#include "FileFixture.h"

#include "QzMachine/File/ClZLib.h"
#include "support/CompressedFile.h"

#include <vector>

namespace
{
class ClZLibTest : public FileFixture
{
protected:
    static std::vector<uint8_t> sample(uint32_t size)
    {
        std::vector<uint8_t> bytes(size);
        for (uint32_t i = 0; i < size; ++i)
        {
            // Depends only on i, so failures repeat: i = 100 gives 14 ^ 40 = 38.
            bytes[i] = uint8_t((i / 7) ^ (i * 13 >> 5)); // compresses, but not to nothing
        }
        return bytes;
    }
};
} // namespace

TEST_F(ClZLibTest, CompressedFilesRoundTrip)
{
    struct Case
    {
        uint32_t size, workSize;
    };
    // An empty file must return 0, not -1. The last work buffer, 65636 bytes, is not a whole
    // number of 4096-byte units.
    const Case cases[] = {{0, 4096}, {100, 4096}, {5000, 4096}, {300000, 4096}, {300000, 65536 + 100}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, work " << c.workSize);
        const std::vector<uint8_t> data = sample(c.size);
        mDisc.addFile("Wads/level.zwd", writeCompressedFile(0x5A574144, data));
        uint8_t* work = buffer(c.workSize);
        uint8_t* out = buffer(c.size + 32);
        // Measured after both buffers are allocated, so a difference can only come from the calls
        // below.
        const int freeBefore = ClMemory::getFreeSize();
        EXPECT_EQ(ClZLib::getFileUncompressedSize("Wads/level.zwd", work, c.workSize), int(c.size));
        ASSERT_EQ(ClZLib::loadCompressedFile("Wads/level.zwd", out, c.size, work, c.workSize), int(c.size));
        EXPECT_TRUE(std::equal(data.begin(), data.end(), out));
        EXPECT_EQ(ClMemory::getFreeSize(), freeBefore); // frame 4 rolled back
    }
}

TEST_F(ClZLibTest, CorruptFilesFailCleanly)
{
    const std::vector<uint8_t> data = sample(50000);
    const std::vector<uint8_t> good = writeCompressedFile(0x5A574144, data);
    struct Case
    {
        const char* what;
        std::vector<uint8_t> file;
        uint32_t capacity;
    };
    std::vector<Case> cases;
    cases.push_back({"destination too small", good, 49999});
    // The header still states the full length, so only the missing tail gives the cut away.
    cases.push_back({"truncated stream", std::vector<uint8_t>(good.begin(), good.end() - 2000), 50000});
    std::vector<uint8_t> file = good;
    QzImageWrite32(file, 4, uint32_t(good.size() + 10000));
    cases.push_back({"stored length past the file", file, 50000});
    file = good;
    // The header is three 32-bit words, 12 bytes, so 11 is the largest length that cannot hold it.
    QzImageWrite32(file, 4, 11);
    cases.push_back({"stored length below the header", file, 50000});
    file = good;
    // The word at 8 is the unpacked size. The destination still fits all 50000 bytes, so the
    // failure must come from the mismatch.
    QzImageWrite32(file, 8, 40000);
    cases.push_back({"more data than the header says", file, 50000});
    file = good;
    QzImageWrite32(file, 8, 50001);
    // The capacity exceeds the claimed 50001 bytes, which rules out a full destination as the
    // cause.
    cases.push_back({"less data than the header says", file, 60000});
    file = good;
    // These bytes lie well behind the header, which stays valid.
    for (size_t i = 600; i < 700; ++i)
    {
        file[i] ^= 0x5A;
    }
    cases.push_back({"damaged stream", file, 50000});
    cases.push_back({"shorter than a header", std::vector<uint8_t>(good.begin(), good.begin() + 8), 50000});

    uint8_t* work = buffer(8192);
    uint8_t* out = buffer(60032);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mDisc.addFile("bad.zwd", c.file);
        const int freeBefore = ClMemory::getFreeSize();
        EXPECT_EQ(ClZLib::loadCompressedFile("bad.zwd", out, c.capacity, work, 8192), -1);
        EXPECT_EQ(ClMemory::getFreeSize(), freeBefore);
        // Every handle was given back.
        int handles[ClFile::scFileNodeCount];
        // Taking every node at once exposes a leak: one handle kept by the failed load would leave
        // the last of these at 0.
        for (int& handle : handles)
        {
            ClFile::load("bad.zwd", 4096, work, true, handle);
            EXPECT_NE(handle, 0);
        }
        for (int& handle : handles)
        {
            waitForLoad(handle);
            ClFile::close(handle);
        }
    }
    EXPECT_EQ(ClZLib::loadCompressedFile("missing.zwd", out, 50000, work, 8192), -1);
    EXPECT_EQ(ClZLib::getFileUncompressedSize("missing.zwd", work, 8192), -1);

    // A work buffer under one 4 KB unit fails without touching the disc.
    mDisc.addFile("good.zwd", good);
    const uint32_t reads = DVDHostGetReadCount();
    // One byte short of the unit.
    EXPECT_EQ(ClZLib::loadCompressedFile("good.zwd", out, 50000, work, 4095), -1);
    EXPECT_EQ(DVDHostGetReadCount(), reads);
}

TEST_F(ClZLibTest, PartialStreamsInMemory)
{
    const std::vector<uint8_t> data = sample(20000);
    const std::vector<uint8_t> stream = deflateBytes(data);
    std::vector<uint8_t> out(20000);
    EXPECT_EQ(ClZLib::decompressPartial(out.data(), 20000, stream.data(), uint32_t(stream.size())), 20000u);
    EXPECT_EQ(out, data);

    // Half the stream yields a prefix of the data.
    std::fill(out.begin(), out.end(), 0);
    const unsigned int produced =
        ClZLib::decompressPartial(out.data(), 20000, stream.data(), uint32_t(stream.size() / 2));
    EXPECT_GT(produced, 0u);
    EXPECT_LT(produced, 20000u);
    // The output was cleared first, so a match cannot be left over from the full run.
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + produced, data.begin()));

    const uint8_t junk[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(ClZLib::decompressPartial(out.data(), 20000, junk, sizeof(junk)), 0u);
}
