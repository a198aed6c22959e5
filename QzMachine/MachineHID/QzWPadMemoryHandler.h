#pragma once
#include <cstdint>

// The controller library's memory: 128 KB of permanent memory turned into a
// frame heap, handed to the library through its allocator hooks.
class QzWPadMemoryHandler
{
public:
    static constexpr uint32_t scHeapSize = 0x20000;

    // False when the block or the heap cannot be made.
    static bool initialize();
    static void* allocate(uint32_t size);
    // Always reports success: a frame heap gives memory back only in bulk.
    static int32_t free(void* block);
};
