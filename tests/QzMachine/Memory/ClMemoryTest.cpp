/*
 * Tests ClMemory, which hands out blocks upwards from the bottom of MEM2 and permanent blocks
 * downwards from the top, with numbered frames to roll back to. Each test starts from fresh
 * console memory, so block addresses can be worked out from the arena's ends. Requests can be
 * diverted to a custom allocator or a temporary heap, and a full main heap falls back to
 * development memory if the machine has enough MEM2 for it. The last tests check byte by byte that
 * memory not handed out is poisoned.
 */
#include <gtest/gtest.h>

#include "HostSdk/OS/OSHostPoison.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMachine/Memory/ClMemoryPool.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "QzMachine/Memory/QzAlign.h"
#include "QzMachine/Memory/QzHeapAddress.h"
#include "QzMath/QzBE.h"
#include "support/LogLines.h"

#include <cstring>
#include <string>

namespace
{
constexpr uint32_t scMB = 1024u * 1024u;

// Fresh console memory with MEM2 of the given size and both heaps set up.
void startMachine(uint32_t mem2Size)
{
    // The size has to be set before OSInit(), which lays out the memory, and the heaps take their
    // bounds from the arenas that OSInit() leaves.
    OSHostSetMEM2Size(mem2Size);
    OSInit();
    ASSERT_TRUE(ClMemory::initialize());
    ASSERT_TRUE(ClMemoryArena1::initialize());
}

class ClMemoryTest : public testing::Test
{
protected:
    void SetUp() override { startMachine(OS_MEM2_DEFAULT_SIZE); }
    // The size is a process-wide setting; without this, a 256 MB test would pass its memory on to
    // the tests after it.
    void TearDown() override { OSHostSetMEM2Size(OS_MEM2_DEFAULT_SIZE); }

    // The heap begins at the arena's low end rounded up to 32 bytes.
    static uint32_t heapStart() { return QzAlign(QzHeapAddress(OSGetMEM2ArenaLo()), 32); }
    // Alignment is judged on the console address; the host pointer to the same byte need not be
    // aligned alike.
    static uint32_t addressOf(const void* p) { return QzHeapAddress(p); }
};

// With the retail 64 MB there is no development memory.
class ClMemoryDevTest : public ClMemoryTest
{
protected:
    // 256 MB leaves well over 64 MB free, so ClMemory::initialize() sets development memory aside.
    void SetUp() override { startMachine(256 * scMB); }
};
} // namespace

TEST_F(ClMemoryTest, AllocateRoundsSizesAndPadsToAlignment)
{
    struct Case
    {
        unsigned int lead; // bytes taken first to move the mark
        unsigned int size;
        unsigned int alignment;
        uint32_t offset; // of the block from the heap start
        // Rounded size plus the padding in front of the block. With lead 16, size 16 and alignment
        // 48, the padding is 32 and the total 48.
        int consumed;
    };
    const Case cases[] = {
        {0, 1, 4, 0, 16},     {0, 0, 16, 0, 0}, {16, 16, 32, 32, 32}, {16, 8, 0, 16, 16}, // alignment 0 is taken as 1
        {16, 16, 48, 48, 48}, // any alignment, on the console address
        {0, 100, 1, 0, 112},
    };
    // The expected offset 48 for alignment 48 only holds if the heap itself starts on a multiple
    // of 48.
    ASSERT_EQ(heapStart() % 48, 0u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " alignment " << c.alignment);
        ClMemory::reset();
        // A lead of 0 still gives a pointer: an empty request returns the mark and takes nothing.
        ASSERT_NE(ClMemory::allocate(c.lead, 1), nullptr);
        const int before = ClMemory::getFreeSize();
        void* block = ClMemory::allocate(c.size, c.alignment);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(addressOf(block) - heapStart(), c.offset);
        EXPECT_EQ(before - ClMemory::getFreeSize(), c.consumed);
    }
}

TEST_F(ClMemoryTest, HugeRequestsDoNotWrap)
{
    const int before = ClMemory::getFreeSize();
    // Rounded up to 16 in 32 bits, 0xFFFFFFF8 becomes 0 and would pass as an empty request.
    EXPECT_EQ(ClMemory::allocate(0xFFFFFFF8u, 16), nullptr);
    EXPECT_EQ(ClMemory::permanentAllocate(0xFFFFFFFFu, 16), nullptr);
    EXPECT_EQ(ClMemory::getFreeSize(), before);
}

TEST_F(ClMemoryTest, LockRefusesTheMainHeapButNotTemporaryHeaps)
{
    uint8_t* region = static_cast<uint8_t*>(ClMemory::allocate(1024, 32));
    ASSERT_NE(region, nullptr);
    const int before = ClMemory::getFreeSize();

    ClMemory::lock();
    EXPECT_EQ(lastLogLine(),
              "ClMemory: (Arena 1 memory left: {v" + std::to_string(ClMemoryArena1::getFreeSize()) + "})");
    EXPECT_EQ(ClMemory::allocate(16, 16), nullptr);

    unsigned int regionFree = 1024;
    // The heap counts down the caller's own variable, so regionFree has to live until the pop.
    ClMemory::pushTempHeap(region, &regionFree, "test");
    // 20 bytes round up to 32, so the next block starts at region + 32 and 32 + 16 = 48 bytes are
    // gone.
    EXPECT_EQ(ClMemory::allocate(20, 16), region);
    EXPECT_EQ(ClMemory::allocate(16, 16), region + 32);
    EXPECT_EQ(regionFree, 1024u - 48u);
    EXPECT_EQ(ClMemory::allocate(2000, 16), nullptr); // past the region, and no development memory
    ClMemory::popTempHeap();

    // The pop brings the lock back into effect, since requests go to the main heap again.
    EXPECT_EQ(ClMemory::allocate(16, 16), nullptr);
    ClMemory::unlock();
    EXPECT_NE(ClMemory::allocate(16, 16), nullptr);
    // One 16-byte block is all that left the main heap: the refused requests and those served from
    // the region cost it nothing.
    EXPECT_EQ(ClMemory::getFreeSize(), before - 16);
}

TEST_F(ClMemoryTest, TemporaryHeapsNestAndTheCustomAllocatorTakesPrecedence)
{
    uint8_t* outer = static_cast<uint8_t*>(ClMemory::allocate(256, 16));
    uint8_t* inner = static_cast<uint8_t*>(ClMemory::allocate(256, 16));
    unsigned int outerFree = 256;
    unsigned int innerFree = 256;
    ClMemory::pushTempHeap(outer, &outerFree, "outer");
    ClMemory::pushTempHeap(inner, &innerFree, "inner");
    // The heap pushed last serves requests; popping it makes the one below current again.
    EXPECT_EQ(ClMemory::allocate(16, 16), inner);
    ClMemory::popTempHeap();
    EXPECT_EQ(ClMemory::allocate(16, 16), outer);

    // Records the size it is given, to show that a custom allocator receives the request
    // unrounded: 5, not 16.
    struct Custom : ClMemory::ClCustomAlloc
    {
        uint8_t block[64];
        unsigned int lastSize = 0;
        void* allocate(unsigned int size, unsigned int) override
        {
            lastSize = size;
            return block;
        }
    } custom;
    ClMemory::setCustomAlloc(&custom);
    EXPECT_EQ(ClMemory::allocate(5, 4), custom.block);
    EXPECT_EQ(custom.lastSize, 5u);
    ClMemory::setCustomAlloc(nullptr);
    // outer + 16 follows directly on the block taken before, so the request served by the custom
    // allocator did not move the temporary heap's mark.
    EXPECT_EQ(ClMemory::allocate(16, 16), outer + 16);
    ClMemory::popTempHeap();
}

TEST_F(ClMemoryTest, OverflowCountsTheShortfallUntilFrameZero)
{
    ClMemory::setFrame(0);
    const unsigned int freeSize = static_cast<unsigned int>(ClMemory::getFreeSize());
    EXPECT_EQ(ClMemory::checkMemoryRollover(), 0);
    EXPECT_EQ(ClMemory::allocate(freeSize + 100, 16), nullptr);
    // The shortfall is measured after rounding: with a free size that is a multiple of 16, 100
    // bytes too many count as 112.
    const int shortfall = int(QzAlign(freeSize + 100, 16) - freeSize);
    EXPECT_EQ(ClMemory::checkMemoryRollover(), shortfall);
    // Once the heap has overflowed, later allocations count on top.
    EXPECT_NE(ClMemory::allocate(20, 16), nullptr);
    EXPECT_EQ(ClMemory::checkMemoryRollover(), shortfall + 32);
    // Setting another frame keeps the count; setting frame 0 clears it.
    ClMemory::setFrame(1);
    EXPECT_EQ(ClMemory::checkMemoryRollover(), shortfall + 32);
    ClMemory::setFrame(0);
    EXPECT_EQ(ClMemory::checkMemoryRollover(), 0);
}

TEST_F(ClMemoryTest, ChangeMovesTheMarkInStepsOf16)
{
    struct Case
    {
        int offset; // of the target from the current mark
        int freed;  // negative when memory is taken
    };
    // The new mark is the target rounded up to 16, so it does not end up below the target: -20
    // moves it back by 16 only, 20 moves it on by 32, and -1 leaves it in place.
    const Case cases[] = {{-20, 16}, {20, -32}, {0, 0}, {-32, 32}, {16, -16}, {-1, 0}, {1, -16}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset);
        ClMemory::reset();
        uint8_t* block = static_cast<uint8_t*>(ClMemory::allocate(256, 16));
        uint8_t* mark = block + 256;
        const int before = ClMemory::getFreeSize();
        ClMemory::change(mark + c.offset);
        EXPECT_EQ(ClMemory::getFreeSize() - before, c.freed);
        // An empty request with alignment 1 returns the mark itself without moving it.
        EXPECT_EQ(ClMemory::allocate(0, 1), mark - c.freed);
    }
}

TEST_F(ClMemoryTest, ChangeRefusesToLeaveTheHeap)
{
    uint8_t* block = static_cast<uint8_t*>(ClMemory::allocate(64, 16));
    const int before = ClMemory::getFreeSize();
    // Up past the free size would run into the permanent blocks.
    ClMemory::change(block + 64 + before + 16);
    EXPECT_EQ(lastLogLine().rfind("ClMemory: {rERROR}: change refused", 0), 0u);
    EXPECT_EQ(ClMemory::getFreeSize(), before);
    // Below the heap start would hand out memory that is not the heap's.
    ClMemory::change(block - 64);
    EXPECT_EQ(lastLogLine().rfind("ClMemory: {rERROR}: change refused", 0), 0u);
    EXPECT_EQ(ClMemory::getFreeSize(), before);
    // Taking exactly what is free is allowed.
    ClMemory::change(block + 64 + before);
    EXPECT_EQ(ClMemory::getFreeSize(), 0);
}

TEST_F(ClMemoryTest, PermanentBlocksComeFromTheTopAndSurviveReset)
{
    uint8_t* top = static_cast<uint8_t*>(OSGetMEM2ArenaHi());
    const int before = ClMemory::getFreeSize();
    uint8_t* first = static_cast<uint8_t*>(ClMemory::permanentAllocate(100, 16));
    // 100 rounds up to 112, and the block ends exactly at the arena's top.
    EXPECT_EQ(first, top - 112);
    uint8_t* second = static_cast<uint8_t*>(ClMemory::permanentAllocate(10, 48));
    EXPECT_EQ(QzHeapAddress(second) % 48, 0u);
    EXPECT_LT(second, first);
    // The distance between the blocks covers the second one with its alignment padding; the 112
    // bytes of the first come on top.
    const int taken = int(first - second) + 112;
    EXPECT_EQ(ClMemory::getFreeSize(), before - taken);
    ClMemory::reset();
    EXPECT_EQ(ClMemory::getFreeSize(), before - taken);

    // A request that does not fit changes nothing.
    EXPECT_EQ(ClMemory::permanentAllocate(unsigned(before), 16), nullptr);
    EXPECT_EQ(ClMemory::getFreeSize(), before - taken);

    // The allocator object goes through the same permanent heap, so permanentLock() stops it too,
    // while the one from getAllocator() carries on.
    EXPECT_NE(ClMemory::getPermanentAllocator()->allocate(16, 16), nullptr);
    ClMemory::permanentLock();
    EXPECT_EQ(ClMemory::permanentAllocate(16, 16), nullptr);
    EXPECT_EQ(ClMemory::getPermanentAllocator()->allocate(16, 16), nullptr);
    EXPECT_NE(ClMemory::getAllocator()->allocate(16, 16), nullptr);
}

TEST_F(ClMemoryTest, APermanentRollbackGivesTheBlocksBackAndTellsTheirCachesSo)
{
    const int before = ClMemory::getFreeSize();
    // The mark grows with the bytes taken from the top, so it has to be read before the block that
    // is to be given back.
    const unsigned int mark = ClMemory::hostGetPermanentMark();
    const unsigned int generation = ClMemory::hostGetGeneration();
    // Rolling back to where the top already is clears nothing.
    ClMemory::hostRollbackPermanent(mark);
    EXPECT_EQ(ClMemory::hostGetGeneration(), generation);

    void* block = ClMemory::permanentAllocate(64, 16);
    ASSERT_NE(block, nullptr);
    ClMemory::hostRollbackPermanent(mark);
    EXPECT_EQ(ClMemory::getFreeSize(), before);
    // A changed generation tells whoever kept a pointer to a permanent block that it is stale; the
    // next request of the same size indeed gets the same address.
    EXPECT_NE(ClMemory::hostGetGeneration(), generation);
    EXPECT_EQ(ClMemory::permanentAllocate(64, 16), block);
    // A mark below the top (more than was ever taken) is ignored.
    const unsigned int after = ClMemory::hostGetGeneration();
    ClMemory::hostRollbackPermanent(mark + 0x1000000u);
    EXPECT_EQ(ClMemory::hostGetGeneration(), after);
}

TEST_F(ClMemoryTest, FramesRollBackBothArenas)
{
    // Frame 3 is left out, so the frames in use need not follow each other. The numbers also index
    // the block arrays, which have a place for each of the frames 0 to 5.
    const unsigned int frames[] = {0, 1, 2, 4, 5};
    void* mainBlocks[6] = {};
    void* arena1Blocks[6] = {};
    for (unsigned int frame : frames)
    {
        ClMemory::setFrame(frame);
        mainBlocks[frame] = ClMemory::allocate(1000, 16);
        arena1Blocks[frame] = ClMemoryArena1::allocate(1000, 4);
        ASSERT_NE(mainBlocks[frame], nullptr);
        ASSERT_NE(arena1Blocks[frame], nullptr);
    }
    // Innermost first; each rollback hands the frame's first block out again.
    for (int i = 4; i >= 0; --i)
    {
        const unsigned int frame = frames[i];
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // One rollback through ClMemory moves the marks of both arenas, so arena 1 needs no call
        // of its own.
        ClMemory::rollbackFrame(frame);
        EXPECT_EQ(ClMemory::allocate(1000, 16), mainBlocks[frame]);
        EXPECT_EQ(ClMemoryArena1::allocate(1000, 4), arena1Blocks[frame]);
        // Gives the two probe blocks back. The frame's mark survives a rollback and can be used
        // again.
        ClMemory::rollbackFrame(frame);
    }
}

TEST_F(ClMemoryTest, RollingBackAFrameNeverSetEmptiesTheHeap)
{
    const int empty = ClMemory::getFreeSize();
    ClMemory::allocate(4096, 16);
    // The mark of a frame that was not set stands at the heap's start, so the rollback also frees
    // the 4096 bytes taken before it.
    ClMemory::rollbackFrame(3);
    EXPECT_EQ(ClMemory::getFreeSize(), empty);
}

TEST_F(ClMemoryTest, OutOfRangeRequestsAreRefusedWithALogLine)
{
    // Nine pieces of 16 bytes, one for each temporary heap pushed below. It is taken before frame
    // 1 is set, so that rolling back to frame 1 leaves it allocated.
    uint8_t* block = static_cast<uint8_t*>(ClMemory::allocate(16 * 9, 16));
    ClMemory::setFrame(1);
    const int before = ClMemory::getFreeSize();

    ClMemory::setFrame(6);
    EXPECT_EQ(lastLogLine(), "ClMemory: {rERROR}: setFrame(6) refused: frames are 0 to 5");
    // These 32 bytes show that the refused rollback did nothing: they stay taken until frame 1 is
    // rolled back.
    ClMemory::allocate(32, 16);
    ClMemory::rollbackFrame(6);
    EXPECT_EQ(lastLogLine(), "ClMemory: {rERROR}: rollbackFrame(6) refused: frames are 0 to 5");
    EXPECT_EQ(ClMemory::getFreeSize(), before - 32);
    ClMemory::rollbackFrame(1);
    EXPECT_EQ(ClMemory::getFreeSize(), before);

    ClMemory::popTempHeap();
    EXPECT_EQ(lastLogLine(), "ClMemory: {rERROR}: popTempHeap with no temporary heap pushed");
    EXPECT_NE(ClMemory::allocate(16, 16), nullptr);
    EXPECT_EQ(ClMemory::getFreeSize(), before - 16);

    // Each pushed heap needs a counter of its own that lives until its pop.
    unsigned int counters[9];
    for (int i = 0; i < 9; ++i)
    {
        counters[i] = 16;
        ClMemory::pushTempHeap(block + 16 * i, &counters[i], i < 8 ? "heap" : "extra");
    }
    EXPECT_EQ(lastLogLine(), "ClMemory: {rERROR}: temporary heap extra refused: 8 are already pushed");
    // The eighth heap is still the top one.
    EXPECT_EQ(ClMemory::allocate(16, 16), block + 16 * 7);
    // Eight pops for nine pushes, because the refused one left nothing to pop; a ninth would only
    // log an error.
    for (int i = 0; i < 8; ++i)
    {
        ClMemory::popTempHeap();
    }
    // Pushing, using and popping temporary heaps cost the main heap nothing.
    EXPECT_EQ(ClMemory::getFreeSize(), before - 16);
    EXPECT_NE(ClMemory::allocate(16, 16), nullptr);
    EXPECT_EQ(ClMemory::getFreeSize(), before - 32);
}

TEST(ClMemoryDevThreshold, DevelopmentMemoryNeedsMoreThan64MBFree)
{
    struct Case
    {
        uint32_t arenaSize;
        bool devMemory;
    };
    // The heap's free size is the arena size less 32.
    const Case cases[] = {
        {OS_MEM2_DEFAULT_SIZE, false},
        {0x4000000u + 32, false},
        {0x4000000u + 48, true},
        {128 * scMB, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "arena size " << c.arenaSize);
        OSHostSetMEM2Size(128 * scMB);
        OSInit();
        uint8_t* lo = static_cast<uint8_t*>(OSGetMEM2ArenaLo());
        // The arena has to be cut down between OSInit(), which sets its bounds, and
        // ClMemory::initialize(), which reads them.
        OSSetMEM2ArenaHi(lo + c.arenaSize);
        ASSERT_TRUE(ClMemory::initialize());
        EXPECT_EQ(lastLogLine(), c.devMemory ? "64MB allocated to devMemory" : "No development memory detected");
        const unsigned int freeSize = static_cast<unsigned int>(ClMemory::getFreeSize());
        EXPECT_EQ(freeSize, c.arenaSize - 32 - (c.devMemory ? 0x4000000u : 0u));
        // An overflow lands in development memory only when there is some.
        EXPECT_EQ(ClMemory::allocate(freeSize + 16, 16) != nullptr, c.devMemory);
    }
    // No fixture restores the size here, so the test does it for those that follow.
    OSHostSetMEM2Size(OS_MEM2_DEFAULT_SIZE);
}

TEST_F(ClMemoryDevTest, OverflowGoesToDevelopmentMemoryWithATrailer)
{
    // Uses up the main heap exactly, so that every later request overflows into development
    // memory.
    ClMemory::allocate(static_cast<unsigned int>(ClMemory::getFreeSize()), 16);
    ASSERT_EQ(ClMemory::getFreeSize(), 0);
    uint8_t* first = static_cast<uint8_t*>(ClMemory::allocate(20, 16));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ClMemory::checkMemoryRollover(), 32);
    // The trailer is poisoned bookkeeping: read here as the heap's own.
    const auto trailer = [](const uint8_t* at)
    {
        QzBE<uint32_t> word;
        // The word is opened for the copy alone and poisoned again, so stray accesses to it are
        // still caught afterwards.
        OSHostUnpoison(at, sizeof(word));
        std::memcpy(&word, at, sizeof(word));
        OSHostPoison(at, sizeof(word));
        return word.get();
    };
    EXPECT_EQ(trailer(first + 32), 32u); // rounded size, no padding

    // Alignment 48 becomes 64 in development memory: 16 bytes of padding here.
    ASSERT_EQ(QzHeapAddress(first) % 64, 0u);
    // The trailer ends at first + 48, and the next multiple of 64 is first + 64. The trailer of
    // this block counts the 16 bytes of padding with the 16 of the block: 32.
    uint8_t* second = static_cast<uint8_t*>(ClMemory::allocate(16, 48));
    EXPECT_EQ(second, first + 64);
    EXPECT_EQ(trailer(second + 16), 32u);
}

TEST_F(ClMemoryDevTest, FramesRollBackDevelopmentMemory)
{
    ClMemory::allocate(static_cast<unsigned int>(ClMemory::getFreeSize()), 16);
    ASSERT_EQ(ClMemory::getFreeSize(), 0);
    const unsigned int frames[] = {0, 2, 4};
    void* blocks[6] = {};
    for (unsigned int frame : frames)
    {
        // Frame 0 is set when the main heap is already full, so rolling back to it leaves the main
        // heap full and the requests keep going to development memory.
        ClMemory::setFrame(frame);
        blocks[frame] = ClMemory::allocate(100000, 16);
        ASSERT_NE(blocks[frame], nullptr);
    }
    for (int i = 2; i >= 0; --i)
    {
        const unsigned int frame = frames[i];
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ClMemory::rollbackFrame(frame);
        EXPECT_EQ(ClMemory::allocate(100000, 16), blocks[frame]);
        ClMemory::rollbackFrame(frame);
    }
    // Development memory is 64 MB: 64 MB less its trailer is the most one block can have.
    EXPECT_EQ(ClMemory::allocate(0x4000000u - 15, 16), nullptr);
    EXPECT_NE(ClMemory::allocate(0x4000000u - 16, 16), nullptr);
    ClMemory::reset();
    // After the reset the main heap is empty and has to be filled again before a request reaches
    // development memory, which then starts over at its first block.
    EXPECT_EQ(ClMemory::allocate(static_cast<unsigned int>(ClMemory::getFreeSize()), 16) != nullptr, true);
    EXPECT_EQ(ClMemory::allocate(100000, 16), blocks[0]);
}

// What the heaps have not handed out is poisoned: one byte past a block of a
// temporary heap, of development memory or of a fixed pool is reported.
class ClMemoryPoisonTest : public ClMemoryDevTest
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so the machine need not be
        // started.
        if (!OSHostPoisoning())
        {
            GTEST_SKIP() << "the build does not poison";
        }
        ClMemoryDevTest::SetUp();
    }
    // The volatile write keeps the compiler from dropping a store whose value is not read.
    static void touch(void* block, unsigned int at) { static_cast<volatile uint8_t*>(block)[at] = 1; }
};

TEST_F(ClMemoryPoisonTest, OnePastABlockOfATemporaryHeapIsReported)
{
    uint8_t* region = static_cast<uint8_t*>(ClMemory::allocate(256, 32));
    unsigned int regionFree = 256;
    ClMemory::pushTempHeap(region, &regionFree, "test");
    void* block = ClMemory::allocate(20, 16);
    ClMemory::popTempHeap();
    // 20 bytes take 32 from the region, but the poison follows the size asked for: byte 19 is
    // open, byte 20 is not, and popping the heap changes neither.
    touch(block, 19);
    EXPECT_DEATH(touch(block, 20), "use-after-poison");
    // The region was an ordinary open block until the push poisoned it. Each death check runs in a
    // child process, so the test itself goes on.
    EXPECT_DEATH(touch(region, 100), "use-after-poison") << "never handed out";
}

TEST_F(ClMemoryPoisonTest, OnePastABlockOfDevelopmentMemoryAndWhatAFrameGaveBackAreReported)
{
    ClMemory::allocate(static_cast<unsigned int>(ClMemory::getFreeSize()), 16);
    // The frame is set while development memory is still unused, so its rollback gives the block
    // back.
    ClMemory::setFrame(1);
    uint8_t* block = static_cast<uint8_t*>(ClMemory::allocate(20, 16));
    ASSERT_NE(block, nullptr);
    ASSERT_GT(ClMemory::checkMemoryRollover(), 0) << "from development memory";
    touch(block, 19);
    EXPECT_DEATH(touch(block, 20), "use-after-poison");
    // The trailer sits right after the rounded size, at 32, and bytes 20 to 31 before it are
    // rounding.
    EXPECT_DEATH(touch(block, 32), "use-after-poison") << "the trailer";
    ClMemory::rollbackFrame(1);
    EXPECT_DEATH(touch(block, 0), "use-after-poison");
    ClMemory::reset();
    EXPECT_DEATH(touch(block, 0), "use-after-poison");
}

TEST_F(ClMemoryPoisonTest, OnePastARecordOfAPoolInConsoleMemoryIsReported)
{
    struct Record : ClListElement
    {
        uint8_t maBytes[40];
    };
    Record* records = static_cast<Record*>(ClMemory::allocate(2 * sizeof(Record), 16));
    ClMemoryPool<Record> pool;
    pool.initialize(records, 2);
    Record* first = pool.take();
    ASSERT_EQ(first, &records[0]);
    // The last byte of the record is open. The byte after it is the first of records[1], which is
    // still in the pool and therefore poisoned.
    touch(first, sizeof(Record) - 1);
    EXPECT_DEATH(touch(first, sizeof(Record)), "use-after-poison");
    pool.give(first);
    EXPECT_DEATH(touch(first, 0), "use-after-poison") << "given back";
    // The record given back is the next one taken, ahead of records[1], which has not been used
    // yet; taking it opens its bytes again.
    EXPECT_EQ(pool.take(), first);
    EXPECT_EQ(pool.take(), &records[1]);
    EXPECT_TRUE(pool.isEmpty());
}
