/*
 * Runs ClFile against a disc of generated files, where the byte at each offset is known from
 * TestDisc::patternByte. Most tests follow one path: load queues a request and hands back a
 * handle, the wait polls until the status settles, and close gives the node back and zeroes the
 * handle. Others cover the synchronous open, read and unread calls, which draw on the same nodes.
 * Disc faults and holds set through the DVDHost calls stay in force until they are reset, so each
 * test undoes its own.
 */
#include "FileFixture.h"

#include "QzMachine/Dev/ClDevConsole.h"
#include "support/LogLines.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
class ClFileTest : public FileFixture
{
};

} // namespace

// Needs no fixture: the root is set and read back without starting the file layer.
TEST(ClFileRoot, AlwaysEndsInASlash)
{
    struct Case
    {
        const char* root;
        const char* expected;
    };
    // Backslashes turn into slashes, and a slash is added only where the end lacks one, so "a\b/"
    // does not end in two.
    const Case cases[] = {{nullptr, "./"}, {"", "./"}, {"data\\", "data/"}, {"data", "data/"}, {"a\\b/", "a/b/"}};
    for (const Case& c : cases)
    {
        ClFile::setRoot(c.root);
        EXPECT_STREQ(ClFile::getRoot(), c.expected) << (c.root ? c.root : "(null)");
    }
    // The root outlives the test, so the last case's directory must not stay behind.
    ClFile::setRoot("");
}

TEST_F(ClFileTest, WholeFileLoads)
{
    mDisc.addPatternFile("Wads/small.wad", 100);
    mDisc.addPatternFile("Wads/big.wad", 5000);
    struct Case
    {
        const char* name;
        int maxSize;
        bool partial;
        int status, size;
        int bytesWritten; // how much of the buffer the load may change
    };
    // Reads are rounded up to 32 bytes and capped at maxSize: 100 becomes 128 and 5000 becomes
    // 5024, but 4096 stays the limit in a 4096-byte buffer. A file too big for the buffer still
    // fills it and reports its full size; the partial flag only turns that outcome into success.
    const Case cases[] = {
        {"Wads/missing.wad", 4096, false, ClFile::eStatusNotFound, 0, 0},
        {"Wads/small.wad", 4096, false, ClFile::eStatusDone, 100, 128},
        {"WADS\\SMALL.WAD", 4096, false, ClFile::eStatusDone, 100, 128},
        {"Wads/big.wad", 4096, false, ClFile::eStatusBufferTooSmall, 5000, 4096},
        {"Wads/big.wad", 4096, true, ClFile::eStatusDone, 5000, 4096},
        {"Wads/big.wad", 8192, false, ClFile::eStatusDone, 5000, 5024},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        uint8_t* data = buffer(8192);
        // The fill marks untouched memory, so the byte just behind the allowed range shows an
        // overrun.
        std::memset(data, 0xEE, 8192);
        int handle = 0;
        EXPECT_EQ(ClFile::load(c.name, c.maxSize, data, c.partial, handle), ClFile::eStatusQueued);
        // Even a missing file gets a handle; its failure arrives later through the status.
        ASSERT_NE(handle, 0);
        EXPECT_EQ(waitForLoad(handle), c.status);
        EXPECT_EQ(ClFile::getSize(handle), c.size);
        const int fileBytes = c.size < c.bytesWritten ? c.size : c.bytesWritten;
        for (int i = 0; i < fileBytes; ++i)
        {
            ASSERT_EQ(data[i], TestDisc::patternByte(uint32_t(i))) << i;
        }
        for (int i = fileBytes; i < c.bytesWritten; ++i)
        {
            ASSERT_EQ(data[i], 0) << i; // the rounded tail behind the file's end
        }
        EXPECT_EQ(data[c.bytesWritten], 0xEE);
        ClFile::close(handle);
        EXPECT_EQ(handle, 0);
    }
}

TEST_F(ClFileTest, ReloadsEndEvenOutsideTheFile)
{
    mDisc.addPatternFile("world.bin", 10000);
    uint8_t* data = buffer(4096);
    int handle = 0;
    // Partial, because the 10000-byte file would otherwise end as too big for this buffer.
    ClFile::load("world.bin", 4096, data, true, handle);
    ASSERT_EQ(waitForLoad(handle), ClFile::eStatusDone);

    struct Case
    {
        int maxSize, offset, status;
    };
    const Case cases[] = {
        {4096, 4096, ClFile::eStatusDone},       {4096, 8192, ClFile::eStatusDone}, // the last 1808 bytes
        {4096, 10000, ClFile::eStatusDone},                                         // at the end: nothing to read
        {4096, 12000, ClFile::eStatusReadError},                                    // past the end
        {-64, 0, ClFile::eStatusReadError},                                         // a negative length
        {4096, -32, ClFile::eStatusReadError},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.maxSize << " at " << c.offset);
        ClFile::reload(handle, c.maxSize, data, c.offset, true);
        EXPECT_EQ(waitForLoad(handle), c.status);
        // A reload at offset 10000 succeeds without reading, so the buffer has no new byte to
        // compare.
        if (c.status == ClFile::eStatusDone && c.offset < 10000)
        {
            EXPECT_EQ(data[0], TestDisc::patternByte(uint32_t(c.offset)));
        }
    }
    ClFile::close(handle);
}

TEST_F(ClFileTest, RefusalsAndReadFailures)
{
    mDisc.addPatternFile("a.bin", 64);
    uint8_t* data = buffer(4096);

    // All ten nodes in use: refused, no handle.
    int handles[ClFile::scFileNodeCount];
    for (int& handle : handles)
    {
        ClFile::load("a.bin", 4096, data, false, handle);
        ASSERT_NE(handle, 0);
    }
    // Starts nonzero to show that a refused load clears the handle.
    int extra = 99;
    EXPECT_EQ(ClFile::load("a.bin", 4096, data, false, extra), ClFile::eStatusReadError);
    EXPECT_EQ(extra, 0);
    EXPECT_EQ(ClFile::open("a.bin"), 0);
    for (int& handle : handles)
    {
        waitForLoad(handle);
        ClFile::close(handle);
    }

    // A name that does not fit the path buffer fails the load with a log line.
    const std::string longName(300, 'x');
    int handle = 0;
    // Unlike a load refused for lack of nodes, this one keeps its node and reports through the
    // handle, so it still has to be closed.
    EXPECT_EQ(ClFile::load(longName.c_str(), 4096, data, false, handle), ClFile::eStatusNotFound);
    EXPECT_EQ(ClFile::getStatus(handle), ClFile::eStatusNotFound);
    EXPECT_NE(lastLogLine().find("too long"), std::string::npos);
    ClFile::close(handle);
    EXPECT_EQ(ClFile::open(longName.c_str()), 0);
    EXPECT_FALSE(ClFile::exists(longName.c_str()));

    // A one-off read failure is tried again; a read that can never succeed
    // ends the load instead of retrying forever.
    DVDHostFailNextReads(1);
    ClFile::load("a.bin", 4096, data, false, handle);
    EXPECT_EQ(waitForLoad(handle), ClFile::eStatusDone);
    ClFile::close(handle);
    DVDHostFailNextReads(UINT32_MAX);
    ClFile::load("a.bin", 4096, data, false, handle);
    EXPECT_EQ(waitForLoad(handle), ClFile::eStatusReadError);
    ClFile::close(handle);
    DVDHostFailNextReads(0);

    // A drive condition holds the load until it clears.
    DVDHostSetDriveStatus(DVD_STATE_NO_DISC);
    const uint32_t readsBefore = DVDHostGetReadCount();
    ClFile::load("a.bin", 4096, data, false, handle);
    // At least three more reads while the status stays queued show that the load keeps retrying,
    // where the lasting read failure above gave up.
    EXPECT_TRUE(waitUntil([readsBefore] { return DVDHostGetReadCount() > readsBefore + 2; }));
    EXPECT_EQ(ClFile::getStatus(handle), ClFile::eStatusQueued);
    DVDHostSetDriveStatus(DVD_STATE_IDLE);
    EXPECT_EQ(waitForLoad(handle), ClFile::eStatusDone);
    ClFile::close(handle);

    // Handles that are not in use.
    EXPECT_EQ(ClFile::getStatus(0), ClFile::eStatusReadError);
    // One more than the ten nodes.
    EXPECT_EQ(ClFile::getStatus(11), ClFile::eStatusReadError);
    EXPECT_EQ(ClFile::getSize(0), 0);
}

TEST_F(ClFileTest, ShowsTheLoadInProgress)
{
    mDisc.addPatternFile("Wads/slow.wad", 200000);
    int transferred = 0, size = 0;
    ClFile::getQueueLoadProgress(transferred, size);
    // An idle queue reports 1 of 1, so a caller dividing the two gets a finished bar and no
    // division by zero.
    EXPECT_EQ(transferred, 1);
    EXPECT_EQ(size, 1);
    EXPECT_STREQ(ClFile::getQueueLoadFilename(), "");

    // Without the hold the load could be over before its name and progress are seen.
    DVDHostHoldReads(true);
    uint8_t* data = buffer(200000);
    int handle = 0;
    ClFile::load("Wads\\slow.wad", 200000, data, false, handle);
    EXPECT_TRUE(waitUntil([] { return std::strcmp(ClFile::getQueueLoadFilename(), "Wads/slow.wad") == 0; }));
    EXPECT_TRUE(waitUntil(
        [&]
        {
            ClFile::tick();
            ClFile::getQueueLoadProgress(transferred, size);
            return size == 200000 && transferred > 0;
        }));
    DVDHostHoldReads(false);
    EXPECT_EQ(waitForLoad(handle), ClFile::eStatusDone);
    // Polled, since the name may clear slightly after the status turns to done.
    EXPECT_TRUE(waitUntil([] { return ClFile::getQueueLoadFilename()[0] == '\0'; }));
    ClFile::close(handle);
}

namespace
{
int sLoadTicks = 0;
// Lets the held disc go on at the third tick.
void releaseAtThirdTick()
{
    if (++sLoadTicks == 3)
    {
        DVDHostHoldReads(false);
    }
}
} // namespace

// The disc is held and only the tick releases it, so the wait can end only if it calls the tick
// while it blocks. The count is reset afterwards to show that a finished load runs no tick at all.
TEST_F(ClFileTest, TheWaitRunsTheLoadTickUntilTheLoadEnds)
{
    mDisc.addPatternFile("Wads/held.wad", 100);
    uint8_t* data = buffer(128);
    sLoadTicks = 0;
    ClFile::setLoadTick(releaseAtThirdTick);
    DVDHostHoldReads(true);
    int handle = 0;
    ClFile::load("Wads/held.wad", 128, data, false, handle);
    EXPECT_EQ(ClFile::waitForLoad(handle), ClFile::eStatusDone);
    EXPECT_GE(sLoadTicks, 3);
    EXPECT_EQ(data[99], TestDisc::patternByte(99));

    // A load already over, or no handle, is not waited for.
    sLoadTicks = 0;
    EXPECT_EQ(ClFile::waitForLoad(handle), ClFile::eStatusDone);
    EXPECT_EQ(ClFile::waitForLoad(0), ClFile::eStatusReadError);
    EXPECT_EQ(sLoadTicks, 0);
    ClFile::close(handle);
    // Otherwise later waits would go on calling this test's function.
    ClFile::setLoadTick(nullptr);
}

TEST_F(ClFileTest, SynchronousFiles)
{
    mDisc.addFile("ctrl/map.txt", std::string("hello"));
    mDisc.addPatternFile("ctrl/long.txt", 40000);
    EXPECT_TRUE(ClFile::exists("CTRL/Map.txt"));
    EXPECT_FALSE(ClFile::exists("ctrl/none.txt"));
    EXPECT_EQ(ClFile::open("ctrl/none.txt"), 0);

    // Reading 10 bytes of a 5-byte file delivers 5 and fails with status 8.
    int text = ClFile::open("ctrl/map.txt");
    ASSERT_NE(text, 0);
    // Zeroed, so the five bytes read form a terminated string.
    char bytes[16] = {};
    EXPECT_FALSE(ClFile::read(text, bytes, 10));
    EXPECT_STREQ(bytes, "hello");
    EXPECT_EQ(ClFile::getStatus(text), ClFile::eStatusShortRead);

    // An unread byte comes back without touching the disc.
    const uint32_t reads = DVDHostGetReadCount();
    // The byte put back need not be the one read: 'z' is not in the file.
    EXPECT_TRUE(ClFile::unread(text, 'z'));
    EXPECT_TRUE(ClFile::read(text, bytes, 1));
    EXPECT_EQ(bytes[0], 'z');
    EXPECT_EQ(DVDHostGetReadCount(), reads);

    // Reads across the 16 KB buffer deliver the file in order.
    int data = ClFile::open("ctrl/long.txt");
    ASSERT_NE(data, 0);
    EXPECT_EQ(ClFile::open("ctrl/map.txt"), 0); // both read buffers are taken
    std::vector<uint8_t> all(40000);
    // The read at 16000 crosses the buffer's end at 16384, and the one at 32000 crosses 32768.
    for (uint32_t offset = 0; offset < 40000; offset += 1000)
    {
        ASSERT_TRUE(ClFile::read(data, all.data() + offset, 1000)) << offset;
    }
    EXPECT_EQ(all, TestDisc::pattern(40000));
    EXPECT_FALSE(ClFile::read(data, bytes, 1));

    ClFile::close(text);
    ClFile::close(data);
    // Closing must have given a read buffer back.
    text = ClFile::open("ctrl/map.txt");
    EXPECT_NE(text, 0);
    ClFile::close(text);
}

TEST_F(ClFileTest, StartFailsWhenItsThreadCannotBeCreated)
{
    ClFile::hostShutdown();
    OSHostFailNextThreadCreation();
    EXPECT_FALSE(ClFile::initialize());
    int handle = 99;
    // A read error, not a missing file: without its thread the layer refuses before looking up the
    // name.
    EXPECT_EQ(ClFile::load("a.bin", 4096, buffer(4096), false, handle), ClFile::eStatusReadError);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(ClFile::openStream("a.bin"), 0);

    // The failed start must leave nothing behind that blocks a second one.
    EXPECT_TRUE(ClFile::initialize());
    mDisc.addPatternFile("a.bin", 64);
    ClFile::load("a.bin", 4096, buffer(4096), false, handle);
    EXPECT_EQ(waitForLoad(handle), ClFile::eStatusDone);
    ClFile::close(handle);
}
