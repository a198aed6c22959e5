/*
 * Checks which requests ClLinearAllocator grants from its fixed buffer and where the blocks lie,
 * then the rounding function QzAlign by itself. The first test runs a table of request sequences
 * against one allocator, reset before each sequence, because a refusal lasts until the next reset.
 * The others check alignment on real addresses and rounding on plain numbers.
 */
#include <gtest/gtest.h>

#include "QzMachine/Memory/ClLinearAllocator.h"
#include "QzMachine/Memory/QzAlign.h"

#include <cstdint>
#include <vector>

namespace
{
struct Request
{
    unsigned int size;
    unsigned int alignment;
    // Whether allocate() has to return a block; what came earlier in the sequence counts too.
    bool granted;
};

struct Case
{
    const char* name;
    std::vector<Request> requests;
};
} // namespace

TEST(ClLinearAllocator, RefusesPastTheEndAndStaysRefusedUntilReset)
{
    // A block has to end before the last byte of the buffer: 16383 passes, but 16000 + 384 = 16384
    // is refused. In the last sequence 2 + 0xFFFFFFFF would be 1 in 32 bits and look as if it
    // fitted.
    const Case cases[] = {
        {"the whole buffer", {{16384, 4, false}}},
        {"one byte less", {{16383, 1, true}, {1, 1, false}}},
        {"a refusal uses the buffer up", {{100, 4, true}, {16300, 4, false}, {4, 4, false}}},
        {"exactly to the end", {{16000, 1, true}, {384, 1, false}, {1, 1, false}}},
        {"alignment 0 is 1", {{3, 0, true}, {5, 0, true}}},
        {"a huge size does not wrap", {{1, 1, true}, {0xFFFFFFFFu, 2, false}, {1, 1, false}}},
    };
    static ClLinearAllocator<16384> allocator;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        allocator.reset();
        // End of the last granted block; null until the sequence has one, when the allocator's own
        // start is the lower limit.
        uint8_t* end = nullptr;
        for (const Request& r : c.requests)
        {
            uint8_t* block = static_cast<uint8_t*>(allocator.allocate(r.size, r.alignment));
            EXPECT_EQ(block != nullptr, r.granted);
            if (block)
            {
                // Blocks follow each other inside the allocator itself.
                EXPECT_GE(block, end ? end : reinterpret_cast<uint8_t*>(&allocator));
                EXPECT_LE(block + r.size, reinterpret_cast<uint8_t*>(&allocator) + sizeof(allocator));
                end = block + r.size;
            }
        }
    }
    allocator.reset();
    EXPECT_NE(allocator.allocate(16, 4), nullptr);
}

TEST(ClLinearAllocator, BlocksAreAlignedAndPacked)
{
    ClLinearAllocator<256> allocator;
    uint8_t* first = static_cast<uint8_t*>(allocator.allocate(3, 1));
    uint8_t* second = static_cast<uint8_t*>(allocator.allocate(1, 1));
    uint8_t* third = static_cast<uint8_t*>(allocator.allocate(8, 16));
    // 12 is no power of two, and where a multiple of it falls depends on the allocator's address,
    // so only a lower limit is checked for this block.
    uint8_t* fourth = static_cast<uint8_t*>(allocator.allocate(1, 12));
    EXPECT_EQ(second, first + 3);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(third) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(fourth) % 12, 0u);
    EXPECT_GE(fourth, third + 8);
}

TEST(QzAlign, RoundsUpToAnyMultiple)
{
    struct Case
    {
        unsigned int value, alignment, expected;
    };
    // Masking works for powers of two only: (10 + 11) & ~11 is 20, not 12. Alignment 0 has to
    // leave the value as it is instead of dividing by it.
    const Case cases[] = {{0, 16, 0},   {1, 16, 16}, {16, 16, 16}, {17, 16, 32},  {10, 12, 12},
                          {25, 12, 36}, {7, 1, 7},   {7, 0, 7},    {100, 48, 144}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(QzAlign(c.value, c.alignment), c.expected) << c.value << " to " << c.alignment;
    }
}
