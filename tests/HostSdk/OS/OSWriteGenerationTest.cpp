#include "HostSdk/OS/OSCache.h"
#include "HostSdk/OS/OSMemory.h"

#include <vector>

#include <gtest/gtest.h>

TEST(OSWriteGeneration, WritesAreSeenOnThePagesTheyTouchOnly)
{
    OSInit();
    const OSHostRegion mem1 = OSHostGetMEM1Region();
    const OSHostRegion mem2 = OSHostGetMEM2Region();
    uint8_t* const a = mem2.mpBase + 8 * OS_HOST_WRITE_PAGE;
    uint8_t* const b = a + 2 * OS_HOST_WRITE_PAGE;
    const uint64_t before = OSHostWriteGeneration(a, 64);
    const uint64_t other = OSHostWriteGeneration(b, 64);
    ASSERT_NE(before, OS_HOST_UNTRACKED);

    // The last byte of a's page: a changes, b does not.
    DCFlushRange(a + OS_HOST_WRITE_PAGE - 1, 1);
    const uint64_t after = OSHostWriteGeneration(a, 64);
    EXPECT_GT(after, before);
    EXPECT_EQ(OSHostWriteGeneration(b, 64), other);
    // A range over both sees the newer.
    EXPECT_EQ(OSHostWriteGeneration(a, 3 * OS_HOST_WRITE_PAGE), after);
    // MEM1 and MEM2 pages are apart.
    const uint64_t mem1Before = OSHostWriteGeneration(mem1.mpBase + 8 * OS_HOST_WRITE_PAGE, 64);
    OSHostNoteWrite(b, 1);
    EXPECT_EQ(OSHostWriteGeneration(mem1.mpBase + 8 * OS_HOST_WRITE_PAGE, 64), mem1Before);
    EXPECT_GT(OSHostWriteGeneration(b, 64), other);

    // Outside console memory, or running past a region's end: not tracked.
    std::vector<uint8_t> host(64);
    EXPECT_EQ(OSHostWriteGeneration(host.data(), host.size()), OS_HOST_UNTRACKED);
    EXPECT_EQ(OSHostWriteGeneration(mem1.mpBase + mem1.mSize - 16, 32), OS_HOST_UNTRACKED);
    EXPECT_EQ(OSHostWriteGeneration(mem2.mpBase + mem2.mSize - 16, 32), OS_HOST_UNTRACKED);
    OSHostNoteWrite(host.data(), host.size()); // ignored, not a fault

    // Cleared arenas are new to every reader.
    const uint64_t last = OSHostWriteGeneration(a, 3 * OS_HOST_WRITE_PAGE);
    OSHostResetArenas();
    EXPECT_GT(OSHostWriteGeneration(a, 64), last);
    EXPECT_GT(OSHostWriteGeneration(mem1.mpBase, 64), last);
}
