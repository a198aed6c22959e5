/*
 * Tests ClMemoryManager, a heap with free and reallocate, inside a 256 KB block that the fixture
 * takes from ClMemory. HeapTest::SetUp has to run first, since it provides the memory the block
 * comes from. The tests then follow the heap through its stats, the contents of its blocks and its
 * refusals.
 */
#include <gtest/gtest.h>

#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMachine/Memory/ClMemoryManager.h"
#include "support/MachineFixtures.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr int scHeapSize = 256 * 1024;

class ClMemoryManagerTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        mpBlock = ClMemory::allocate(scHeapSize, 16);
        ASSERT_NE(mpBlock, nullptr);
        ASSERT_TRUE(mHeap.initialize(mpBlock, scHeapSize));
    }
    void TearDown() override { mHeap.terminate(); }

    ClMemoryManager::Stats stats()
    {
        ClMemoryManager::Stats s;
        mHeap.getStats(s);
        return s;
    }

    void* mpBlock = nullptr;
    ClMemoryManager mHeap;
};
} // namespace

TEST_F(ClMemoryManagerTest, StatsLeaveOutTheHeapsOwnBookkeeping)
{
    const ClMemoryManager::Stats empty = stats();
    EXPECT_EQ(empty.mBytesUsed, 0);
    EXPECT_GT(empty.mBytesFree, scHeapSize - 4096);

    void* a = mHeap.allocate(1000, 8);
    void* b = mHeap.allocate(3000, 64);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 64, 0u);
    std::memset(a, 0xAA, 1000);
    std::memset(b, 0xBB, 3000);
    const ClMemoryManager::Stats used = stats();
    // 4000 bytes were asked for; rounding, alignment and block headers may add less than 256 on
    // top.
    EXPECT_GE(used.mBytesUsed, 4000);
    EXPECT_LT(used.mBytesUsed, 4000 + 256);
    EXPECT_LE(used.mBytesFree, empty.mBytesFree - 4000);

    mHeap.free(a);
    mHeap.free(b);
    EXPECT_EQ(stats().mBytesUsed, 0);
    EXPECT_EQ(stats().mBytesFree, empty.mBytesFree);
}

TEST_F(ClMemoryManagerTest, ReallocateKeepsTheContents)
{
    uint8_t* p = static_cast<uint8_t*>(mHeap.allocate(16, 16));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 16; ++i)
    {
        p[i] = uint8_t(i);
    }
    mHeap.allocate(16, 16); // so the block cannot simply grow in place
    uint8_t* q = static_cast<uint8_t*>(mHeap.reallocate(p, 5000));
    ASSERT_NE(q, nullptr);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(q[i], i);
    }
    // The heap's own bookkeeping lies in the same scHeapSize bytes, so a block of that full size
    // cannot fit even in an empty heap.
    EXPECT_EQ(mHeap.allocate(scHeapSize, 16), nullptr);
    EXPECT_EQ(mHeap.reallocate(q, scHeapSize), nullptr);
}

TEST_F(ClMemoryManagerTest, RefusesWithoutAHeap)
{
    ClMemoryManager small;
    // 64 bytes are too few for a heap and -1 is no size. Both are refused and leave small without
    // a heap, so its allocate() gives null.
    EXPECT_FALSE(small.initialize(mpBlock, 64));
    EXPECT_FALSE(small.initialize(mpBlock, -1));
    EXPECT_EQ(small.allocate(16, 16), nullptr);

    // TearDown terminates mHeap a second time, so terminate() has to accept a heap that is already
    // gone. So do free(nullptr) and getStats(), which reports zeros.
    mHeap.terminate();
    EXPECT_EQ(mHeap.allocate(16, 16), nullptr);
    mHeap.free(nullptr);
    ClMemoryManager::Stats s;
    mHeap.getStats(s);
    EXPECT_EQ(s.mBytesUsed, 0);
    EXPECT_EQ(s.mBytesFree, 0);
}
