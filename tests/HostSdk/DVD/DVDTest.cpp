/*
 * Exercises the host's DVD calls against a temporary folder that stands in for the disc. The
 * fixture writes pattern files, names the folder as root and starts the drive; a test then turns a
 * path into an entry number, opens it and reads into one shared buffer. Injected conditions (no
 * disc, failed, held or slow reads) live in global hooks, so they are reset before and after every
 * test. Polling the command block's status is how the tests see an asynchronous read finish.
 */
#include <gtest/gtest.h>

#include "HostSdk/DVD/DVD.h"
#include "support/TestDisc.h"

#include <cstring>
#include <filesystem>
#include <vector>

namespace
{
// Gives each test a fresh disc with a 100-byte file, which does not fill its last 32-byte unit,
// and a 4096-byte file, which does.
class DVDTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DVDHostResetHooks();
        mDisc.addPatternFile("Wads/Level1.WAD", 100);
        mDisc.addPatternFile("ww/db/store.bin", 4096);
        mDisc.addFolder("Empty");
        // The files exist before the root is named, and the root is named before DVDInit, so the
        // drive starts on a complete disc.
        DVDHostSetRoot(mDisc.root().c_str());
        DVDInit();
    }
    void TearDown() override { DVDHostResetHooks(); }

    // An unknown path becomes a negative entry number and goes to DVDFastOpen as it is, so callers
    // assert the result before they read.
    bool open(const char* path, DVDFileInfo& info) { return DVDFastOpen(DVDConvertPathToEntrynum(path), &info); }

    TestDisc mDisc{testing::TempDir()};
    // Disc reads want a buffer aligned to 32 bytes. It is larger than the longest read here, 4096
    // bytes, so bytes behind a read can be checked too.
    alignas(32) uint8_t mBuffer[8192];
};
} // namespace

TEST_F(DVDTest, PathsAreFoundIgnoringCaseAndSlashesButNeverOutside)
{
    const std::string outside = mDisc.root() + "-outside.bin";
    TestDisc other(testing::TempDir());
    other.addFile("secret.bin", std::string("secret"));
    std::filesystem::create_symlink(other.root() + "/secret.bin", mDisc.root() + "/link.bin");
    std::filesystem::create_symlink(mDisc.root() + "/ww", mDisc.root() + "/inner");

    struct Case
    {
        const char* path;
        bool found;
    };
    const Case cases[] = {
        {"Wads/Level1.WAD", true},
        {"wads/level1.wad", true},
        {"WADS\\LEVEL1.wad", true},
        {"./ww//db/store.bin", true},
        {"inner/db/store.bin", true}, // a link that stays inside the disc
        {"Wads/Level2.wad", false},
        {"Empty", false}, // a folder is not a file
        {"ww/../Wads/Level1.WAD", false},
        {"../secret.bin", false},
        {"/etc/passwd", false},
        {"\\Wads\\Level1.WAD", false},
        {"link.bin", false}, // a link that leads outside
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DVDConvertPathToEntrynum(c.path) >= 0, c.found) << (c.path ? c.path : "(null)");
    }
    // Two spellings of one path must give the same entry, not merely two valid ones.
    EXPECT_EQ(DVDConvertPathToEntrynum("wads/level1.wad"), DVDConvertPathToEntrynum("Wads/Level1.WAD"));
}

TEST_F(DVDTest, ReadsRoundUpToTheLast32BytesOnly)
{
    DVDFileInfo info;
    ASSERT_TRUE(open("Wads/Level1.WAD", info));
    EXPECT_EQ(info.mLength, 100u);
    // 0xEE marks bytes the read leaves alone, so written zeros can be told from untouched memory.
    std::memset(mBuffer, 0xEE, sizeof(mBuffer));

    // A 100-byte file read as 128 bytes: the whole rounded length, zeros behind the end.
    EXPECT_EQ(DVDReadPrio(&info, mBuffer, 128, 0, 2), 128);
    EXPECT_EQ(mBuffer[99], TestDisc::patternByte(99));
    EXPECT_EQ(mBuffer[100], 0);
    EXPECT_EQ(mBuffer[127], 0);
    EXPECT_EQ(mBuffer[128], 0xEE);
    EXPECT_EQ(DVDGetTransferredSize(&info), 128);

    struct Case
    {
        int32_t length, offset, result;
    };
    // The 100-byte file ends at 128 once rounded up. From offset 99 one byte is left, which rounds
    // up to 32, so 32 is accepted; from 70 the remaining 30 bytes also round to 32, so 64 is
    // refused.
    const Case cases[] = {
        {32, 64, 32},
        {64, 96, DVD_RESULT_FATAL_ERROR}, // past the last 32-byte unit
        {32, 99, 32},                     // the rest rounded up, from an unaligned offset
        {64, 70, DVD_RESULT_FATAL_ERROR},
        {160, 0, DVD_RESULT_FATAL_ERROR},
        {100, 0, DVD_RESULT_FATAL_ERROR}, // not a 32-byte unit
        {-32, 0, DVD_RESULT_FATAL_ERROR},
        {32, -4, DVD_RESULT_FATAL_ERROR},
        {0, 128, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DVDReadPrio(&info, mBuffer, c.length, c.offset, 2), c.result) << c.length << " at " << c.offset;
    }
    EXPECT_TRUE(DVDClose(&info));
    EXPECT_EQ(DVDReadPrio(&info, mBuffer, 32, 0, 2), DVD_RESULT_FATAL_ERROR);
}

TEST_F(DVDTest, InjectedFaults)
{
    DVDFileInfo info;
    ASSERT_TRUE(open("ww/db/store.bin", info));

    DVDHostSetDriveStatus(DVD_STATE_NO_DISC);
    EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_NO_DISC);
    // With no disc a synchronous read returns at once with a retry result, whereas the
    // asynchronous one below stays busy.
    EXPECT_EQ(DVDReadPrio(&info, mBuffer, 4096, 0, 2), DVD_RESULT_RETRY);
    // An asynchronous read waits while the drive has a condition, then completes.
    ASSERT_TRUE(DVDReadAsyncPrio(&info, mBuffer, 4096, 0, nullptr, 2));
    EXPECT_EQ(DVDGetCommandBlockStatus(&info.mCommandBlock), DVD_STATE_BUSY);
    DVDHostSetDriveStatus(DVD_STATE_IDLE);
    EXPECT_EQ(DVDGetCommandBlockStatus(&info.mCommandBlock), DVD_STATE_IDLE);
    EXPECT_EQ(DVDGetTransferredSize(&info), 4096);
    EXPECT_EQ(mBuffer[4095], TestDisc::patternByte(4095));

    DVDHostFailNextReads(1);
    EXPECT_EQ(DVDReadPrio(&info, mBuffer, 32, 0, 2), DVD_RESULT_FATAL_ERROR);
    // The injected failure was used up by the one read before it, so the same request now
    // succeeds.
    EXPECT_EQ(DVDReadPrio(&info, mBuffer, 32, 0, 2), 32);
    DVDHostFailNextReads(1);
    ASSERT_TRUE(DVDReadAsyncPrio(&info, mBuffer, 32, 0, nullptr, 2));
    EXPECT_EQ(DVDGetCommandBlockStatus(&info.mCommandBlock), DVD_STATE_FATAL_ERROR);

    // A held read stays pending, then completes when polled.
    DVDHostHoldReads(true);
    ASSERT_TRUE(DVDReadAsyncPrio(&info, mBuffer, 32, 32, nullptr, 2));
    EXPECT_EQ(DVDGetCommandBlockStatus(&info.mCommandBlock), DVD_STATE_BUSY);
    DVDHostHoldReads(false);
    EXPECT_EQ(DVDGetCommandBlockStatus(&info.mCommandBlock), DVD_STATE_IDLE);
    EXPECT_EQ(mBuffer[0], TestDisc::patternByte(32));

    // A slow read completes once its time has passed.
    DVDHostSetReadDelay(50);
    ASSERT_TRUE(DVDReadAsyncPrio(&info, mBuffer, 32, 64, nullptr, 2));
    // The status call is also what lets the read complete, so the loop needs no other work in its
    // body.
    while (DVDGetCommandBlockStatus(&info.mCommandBlock) == DVD_STATE_BUSY)
    {
    }
    EXPECT_EQ(DVDGetCommandBlockStatus(&info.mCommandBlock), DVD_STATE_IDLE);
    EXPECT_EQ(mBuffer[0], TestDisc::patternByte(64));
    EXPECT_GT(DVDHostGetReadCount(), 0u);
    DVDClose(&info);
}
