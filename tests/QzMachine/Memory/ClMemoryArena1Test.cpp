#include <gtest/gtest.h>

#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMachine/Memory/QzHeapAddress.h"
#include "support/MachineFixtures.h"

#include <cstring>
#include <vector>

namespace
{
constexpr unsigned int scKB = 1024;

class ClMemoryArena1Test : public HeapTest
{
};
} // namespace

TEST_F(ClMemoryArena1Test, BumpRegionDoesNotRoundAndFollowsFrames)
{
    uint8_t* lo = static_cast<uint8_t*>(OSGetMEM1ArenaLo());
    EXPECT_EQ(ClMemoryArena1::allocate(1, 1), lo);
    EXPECT_EQ(ClMemoryArena1::allocate(1, 0), lo + 1);
    EXPECT_EQ(ClMemoryArena1::allocate(4, 8), lo + 8);
    const int afterBump = ClMemoryArena1::getFreeSize();

    ClMemory::setFrame(2);
    EXPECT_EQ(ClMemoryArena1::allocate(100, 4), lo + 12);
    // A permanent block taken inside the frame stays taken after the rollback.
    uint8_t* permanent = static_cast<uint8_t*>(ClMemoryArena1::permanentAllocate(100, 32));
    ASSERT_NE(permanent, nullptr);
    EXPECT_EQ(QzHeapAddress(permanent) % 32, 0u);
    const int permanentTaken =
        int(static_cast<uint8_t*>(OSGetMEM1ArenaHi()) - permanent) - int(ClMemoryArena1::scScratchSize);
    ClMemory::rollbackFrame(2);
    EXPECT_EQ(ClMemoryArena1::getFreeSize(), afterBump - permanentTaken);
    EXPECT_EQ(ClMemoryArena1::allocate(1, 1), lo + 12);

    ClMemory::reset();
    EXPECT_EQ(ClMemoryArena1::allocate(1, 1), lo);
    // A request that does not fit changes nothing.
    const int freeSize = ClMemoryArena1::getFreeSize();
    EXPECT_EQ(ClMemoryArena1::allocate(unsigned(freeSize) + 1, 1), nullptr);
    EXPECT_EQ(ClMemoryArena1::permanentAllocate(unsigned(freeSize) + 1, 1), nullptr);
    EXPECT_EQ(ClMemoryArena1::allocate(0xFFFFFFFFu, 16), nullptr);
    EXPECT_EQ(ClMemoryArena1::getFreeSize(), freeSize);
}

TEST_F(ClMemoryArena1Test, ScratchRingKeepsThePreviousFrameIntact)
{
    uint8_t* top = static_cast<uint8_t*>(OSGetMEM1ArenaHi());
    uint8_t* base = top - ClMemoryArena1::scScratchSize;
    constexpr int scTick = -1;
    constexpr int scRefused = -2;
    struct Step
    {
        unsigned int size; // in KB; 0 with offset scTick is a frame tick
        int offset;        // in KB from the ring's base, or scRefused
    };
    const Step steps[] = {
        {1024, 0},         // frame A
        {0, scTick},       // A protected
        {0, scTick},       // nothing taken: A stays protected
        {2560, scRefused}, // would wrap; the base lies in A's window
        {1536, scRefused}, // the pointer stayed at the base
        {0, scTick},       // pointer moved back to the base: window [1024, 0) wraps around
        {512, 0},          // inside the wrapped window's gap
        {600, scRefused},  // reaches its end
        {512, 512},        //
        {0, scTick},       // window [0, 1024)
        {2048, 1024},      //
        {0, scTick},       // window [1024, 3072)
        {512, 0},          // wraps to the base
        {512, 512},        //
        {128, scRefused},  // reaches the window start
        {4096, scRefused}, // larger than the ring
    };
    int index = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "step " << index++);
        if (step.offset == scTick)
        {
            ClMemoryArena1::scratchTick();
            continue;
        }
        uint8_t* block = static_cast<uint8_t*>(ClMemoryArena1::scratchAllocate(step.size * scKB, 32));
        if (step.offset == scRefused)
        {
            EXPECT_EQ(block, nullptr);
        }
        else
        {
            EXPECT_EQ(block, base + step.offset * int(scKB));
        }
    }
}

TEST_F(ClMemoryArena1Test, ScratchBlocksAreAligned)
{
    uint8_t* first = static_cast<uint8_t*>(ClMemoryArena1::scratchAllocate(3, 1));
    uint8_t* second = static_cast<uint8_t*>(ClMemoryArena1::scratchAllocate(8, 0));
    uint8_t* third = static_cast<uint8_t*>(ClMemoryArena1::scratchAllocate(8, 64));
    EXPECT_EQ(second, first + 3);
    EXPECT_EQ(QzHeapAddress(third) % 64, 0u);
    EXPECT_GT(third, second);
}

// Console memory cleared under a set-up arena: what is taken from the arena
// before the heaps start again stays live (the heap's reset resets arena 1 too).
TEST_F(ClMemoryArena1Test, AFreshConsoleForgetsTheOldMarks)
{
    ASSERT_NE(ClMemoryArena1::allocate(4 * scKB, 32), nullptr);
    OSInit();
    auto* early = static_cast<unsigned char*>(OSAllocFromMEM1ArenaLo(256, 32));
    ASSERT_NE(early, nullptr);
    ASSERT_TRUE(ClMemory::initialize());
    std::memset(early, 0x5A, 256); // reported as use-after-poison if the old marks were reset
    EXPECT_EQ(early[255], 0x5A);
    ASSERT_TRUE(ClMemoryArena1::initialize());
}
