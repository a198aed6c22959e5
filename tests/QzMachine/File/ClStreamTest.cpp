#include "FileFixture.h"

#include "QzMachine/File/ClStreamNode.h"

#include <cstring>
#include <vector>

namespace
{
class ClStreamTest : public FileFixture
{
protected:
    // The next filled buffer's bytes, or empty once the stream has ended or failed.
    static std::vector<uint8_t> next(int id)
    {
        int size = 0;
        waitUntil(
            [&]
            {
                size = ClFile::beginGetStream(id);
                const int status = ClFile::getStreamStatus(id);
                return size > 0 || ((status == ClFile::eStreamFinished || status == ClFile::eStreamNotFound) &&
                                    ClFile::getStreamBufferCount(id) == 0);
            });
        std::vector<uint8_t> bytes(size_t(size > 0 ? size : 0));
        if (size > 0)
        {
            EXPECT_EQ(ClFile::getStream(id, 0, size, bytes.data()), bytes.data());
            ClFile::endGetStream(id);
        }
        return bytes;
    }
};
} // namespace

TEST_F(ClStreamTest, DeliversTheFileInRingBuffersAndEnds)
{
    mDisc.addPatternFile("Audio/music.str", 40000);
    const int id = ClFile::openStream("Audio\\Music.str");
    ASSERT_NE(id, 0);
    const std::vector<uint8_t> file = TestDisc::pattern(40000);
    const size_t sizes[] = {16384, 16384, 7232};
    size_t offset = 0;
    for (size_t size : sizes)
    {
        const std::vector<uint8_t> bytes = next(id);
        ASSERT_EQ(bytes.size(), size);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.begin() + long(offset)));
        offset += size;
    }
    EXPECT_TRUE(next(id).empty());
    EXPECT_EQ(ClFile::getStreamStatus(id), ClFile::eStreamFinished);
    ClFile::closeStream(id);
    EXPECT_EQ(ClFile::getStreamStatus(id), ClFile::eStreamUnknown);
}

TEST_F(ClStreamTest, LoopsBackToTheLoopOffset)
{
    // Longer than the ring, so the reader cannot reach the end before the loop is set.
    const uint32_t length = 6 * 16384 + 1696;
    mDisc.addPatternFile("loop.str", length);
    const int id = ClFile::openStream("loop.str");
    ASSERT_NE(id, 0);
    ClFile::setStreamLoop(id, 1000);
    for (int i = 0; i < 6; ++i)
    {
        ASSERT_EQ(next(id).size(), 16384u);
    }
    EXPECT_EQ(next(id).size(), 1696u);
    // Every later lap starts at 1000, so its reads are no longer 32-byte aligned
    // and its tail read runs a few bytes past the file's end.
    for (int lap = 0; lap < 2; ++lap)
    {
        const std::vector<uint8_t> looped = next(id);
        ASSERT_EQ(looped.size(), 16384u);
        EXPECT_EQ(looped[0], TestDisc::patternByte(1000));
        for (int i = 0; i < 5; ++i)
        {
            ASSERT_EQ(next(id).size(), 16384u);
        }
        const std::vector<uint8_t> tail = next(id);
        ASSERT_EQ(tail.size(), 696u);
        EXPECT_EQ(tail.back(), TestDisc::patternByte(length - 1));
    }
    EXPECT_EQ(ClFile::getStreamStatus(id), ClFile::eStreamStreaming);
    ClFile::closeStream(id);
}

// A file shorter than the ring is read to its end before the loop is set:
// setting it then sends the reader on from the loop offset.
TEST_F(ClStreamTest, ALoopSetAfterAShortFileWasReadWholeStillLoops)
{
    const uint32_t length = 2 * 16384 + 500;
    mDisc.addPatternFile("short.str", length);
    const int id = ClFile::openStream("short.str");
    ASSERT_NE(id, 0);
    waitUntil([id] { return ClFile::getStreamStatus(id) == ClFile::eStreamFinished; });
    ASSERT_EQ(ClFile::getStreamStatus(id), ClFile::eStreamFinished);
    ClFile::setStreamLoop(id, 1000);
    for (uint32_t size : {16384u, 16384u, 500u})
    {
        ASSERT_EQ(next(id).size(), size);
    }
    for (int lap = 0; lap < 2; ++lap)
    {
        const std::vector<uint8_t> looped = next(id);
        ASSERT_EQ(looped.size(), 16384u);
        EXPECT_EQ(looped[0], TestDisc::patternByte(1000));
        const std::vector<uint8_t> tail = next(id);
        ASSERT_EQ(tail.size(), length - 1000 - 16384);
        EXPECT_EQ(tail.back(), TestDisc::patternByte(length - 1));
    }
    EXPECT_EQ(ClFile::getStreamStatus(id), ClFile::eStreamStreaming);
    ClFile::closeStream(id);
    EXPECT_EQ(ClFile::getStreamStatus(id), ClFile::eStreamUnknown);
}

TEST_F(ClStreamTest, NodesOpenAndCloseCleanly)
{
    mDisc.addPatternFile("s.str", 200000);
    int ids[ClFile::scStreamNodeCount];
    for (int& id : ids)
    {
        id = ClFile::openStream("s.str");
        ASSERT_NE(id, 0);
    }
    EXPECT_EQ(ClFile::openStream("s.str"), 0);
    EXPECT_EQ(ClFile::beginGetStream(0), 0);
    EXPECT_EQ(ClFile::getStream(0, 0, 4), nullptr);
    for (int id : ids)
    {
        ClFile::closeStream(id);
    }

    // A missing file: status 6, the close returns once the reader has stopped,
    // and the node opens again at once.
    int id = ClFile::openStream("missing.str");
    ASSERT_NE(id, 0);
    EXPECT_TRUE(waitUntil([id] { return ClFile::getStreamStatus(id) == ClFile::eStreamNotFound; }));
    EXPECT_EQ(ClFile::beginGetStream(id), 0);
    ClFile::closeStream(id);

    // Opening and closing at once, many times over: no wake-up may be lost.
    for (int i = 0; i < 50; ++i)
    {
        id = ClFile::openStream(i % 2 ? "s.str" : "missing.str");
        ASSERT_NE(id, 0);
        if (i % 3 == 0)
        {
            next(id);
        }
        ClFile::closeStream(id);
    }

    // A one-off read failure is tried again and the stream goes on.
    mDisc.addPatternFile("small.str", 100);
    DVDHostFailNextReads(1);
    id = ClFile::openStream("small.str");
    EXPECT_TRUE(waitUntil([id] { return ClFile::getStreamStatus(id) == ClFile::eStreamFinished; }));
    EXPECT_EQ(ClFile::beginGetStream(id), 100);
    ClFile::endGetStream(id);
    ClFile::closeStream(id);

    // A stream whose reads can never succeed ends instead of retrying forever.
    DVDHostFailNextReads(UINT32_MAX);
    id = ClFile::openStream("s.str");
    EXPECT_TRUE(waitUntil([id] { return ClFile::getStreamStatus(id) == ClFile::eStreamFinished; }));
    EXPECT_EQ(ClFile::beginGetStream(id), 0);
    ClFile::closeStream(id);
    DVDHostFailNextReads(0);
}

// With reads settling (headless console time), a load is over when its call
// returns and a stream's ring is as full as the file allows after the calls
// that wake its reader, however slow the disc is.
TEST_F(ClStreamTest, ReadsSettleInTheCallsThatStartThem)
{
    mDisc.addPatternFile("long.str", 8 * 16384);
    mDisc.addPatternFile("short.str", 20000);
    DVDHostSetReadDelay(3);
    ClFile::hostSetLoadsSettle(true);

    int handle = 0;
    EXPECT_EQ(ClFile::load("short.str", 20000, buffer(20000 + 32), false, handle), ClFile::eStatusDone);
    EXPECT_EQ(ClFile::getSize(handle), 20000);

    const int id = ClFile::openStream("long.str");
    ASSERT_NE(id, 0);
    EXPECT_EQ(ClFile::getStreamStatus(id), ClFile::eStreamStreaming);
    EXPECT_EQ(ClFile::getStreamBufferCount(id), int(ClStreamNode::scBufferCount));
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_EQ(ClFile::beginGetStream(id), 16384);
        ClFile::endGetStream(id);
        EXPECT_EQ(ClFile::getStreamBufferCount(id), int(ClStreamNode::scBufferCount)) << i;
    }
    ASSERT_EQ(ClFile::beginGetStream(id), 16384);
    ClFile::endGetStream(id); // the file is all read: five left
    EXPECT_EQ(ClFile::getStreamStatus(id), ClFile::eStreamFinished);
    EXPECT_EQ(ClFile::getStreamBufferCount(id), 5);
    ClFile::closeStream(id);

    const int small = ClFile::openStream("short.str");
    EXPECT_EQ(ClFile::getStreamStatus(small), ClFile::eStreamFinished);
    EXPECT_EQ(ClFile::getStreamBufferCount(small), 2);
    ClFile::closeStream(small);
    const int missing = ClFile::openStream("missing.str");
    EXPECT_EQ(ClFile::getStreamStatus(missing), ClFile::eStreamNotFound);
    ClFile::closeStream(missing);
    ClFile::hostSetLoadsSettle(false);
}

// The shutdown returns whatever each reader is doing, and so does a fresh
// console (OSInit) that finds the file layer still running: the file layer
// started on it afterwards streams and shuts down in turn.
TEST_F(ClStreamTest, ShutsDownWithStreamsInEveryState)
{
    const auto everyState = [this]
    {
        mDisc.addPatternFile("long.str", 8 * 16384);
        mDisc.addPatternFile("short.str", 100);
        const auto open = [](const char* name, auto done)
        {
            const int id = ClFile::openStream(name);
            EXPECT_NE(id, 0) << name;
            EXPECT_TRUE(waitUntil([&] { return done(id); })) << name;
            return id;
        };
        const auto status = [](int wanted) { return [wanted](int id) { return ClFile::getStreamStatus(id) == wanted; }; };
        const auto full = [](int id) { return ClFile::getStreamBufferCount(id) == int(ClStreamNode::scBufferCount); };
        open("missing.str", status(ClFile::eStreamNotFound));
        open("short.str", status(ClFile::eStreamFinished));
        ClFile::closeStream(open("long.str", full)); // a free node whose reader went back to waiting
        open("long.str", full);                      // the reader waits for a buffer to come back
        EXPECT_EQ(ClFile::beginGetStream(open("long.str", full)), 16384); // the consumer holds a buffer
        DVDHostSetDriveStatus(DVD_STATE_RETRY);
        open("long.str", status(ClFile::eStreamStreaming)); // the reader retries until the drive recovers
    };

    everyState();
    ClFile::hostShutdown();

    // Both file layers take the same console memory, so a reader left over
    // from the first would share its node and wake-ups with one of the second.
    const auto freshConsole = [this]
    {
        OSInit();
        ASSERT_TRUE(ClMemory::initialize());
        ASSERT_TRUE(ClMemoryArena1::initialize());
        ASSERT_TRUE(mDisc.startFileLayer());
    };
    freshConsole();
    everyState();
    freshConsole();
    for (int round = 0; round < 20; ++round)
    {
        const int id = ClFile::openStream("short.str");
        ASSERT_NE(id, 0);
        EXPECT_EQ(next(id).size(), 100u);
        ClFile::closeStream(id);
    }
}
