#include <gtest/gtest.h>

#include "QzEngine/AssetRepository/ClAssetBuffer.h"

TEST(ClAssetBuffer, AlignsByDivisionAndStaysFullOnceOverrun)
{
    alignas(64) uint8_t memory[64];
    ClAssetBuffer buffer(memory + 1, 40);

    EXPECT_TRUE(buffer.alignBuffer(3)); // host address 64k + 1 -> next multiple of 3
    const uintptr_t aligned = reinterpret_cast<uintptr_t>(buffer.getCurrentPosition());
    EXPECT_EQ(aligned % 3, 0u);
    EXPECT_EQ(buffer.getAlignmentTotal(), aligned - reinterpret_cast<uintptr_t>(memory + 1));
    EXPECT_TRUE(buffer.alignBuffer(0)); // taken as 1: no move, no division by zero
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.getCurrentPosition()), aligned);

    ClAssetBuffer exact(memory, 32);
    ClAssetAllocator allocator(&exact);
    EXPECT_EQ(allocator.allocate(16, 16), memory);
    EXPECT_EQ(allocator.allocate(16, 16), nullptr); // would end exactly at the end
    EXPECT_EQ(exact.getRemainingLength(), 0u);
    EXPECT_EQ(allocator.allocate(0, 1), nullptr); // every later request fails too
    EXPECT_FALSE(exact.allocateBuffer(0));
}
