#pragma once
#include <cstdint>

#include "QzMachine/Memory/InMemoryAllocator.h"

// A small allocator for the interface's texture buffers: 150 KB of permanent
// memory in two equal blocks; an allocation takes whole consecutive blocks.
class ClTextureBufferAllocator : public InMemoryAllocator
{
public:
    static constexpr uint32_t scMemorySize = 153600;
    static constexpr int scBlockCount = 2;

    // Built on first use; takes its memory then, when the heap has room.
    static ClTextureBufferAllocator& instance();
    // Host: forgets the singleton, for a run that sets the heaps up again.
    static void hostReset();

    ~ClTextureBufferAllocator() override = default;
    // The first run of free blocks that holds `size` bytes at `alignment`;
    // null when none does or the allocator has no memory (logged).
    void* allocate(unsigned int size, unsigned int alignment) override;
    void reset() override;
    void free(void* pointer) override;

    uint8_t* getMemory() const { return mpMemory; }
    uint32_t getBlockSize() const { return mBlockSize; }

private:
    struct Block
    {
        uint8_t* mpAddress;
        int mNextFree; // -1: none
        int mCount;    // blocks of the allocation that starts here; 0: none starts here
        bool mbUsed;
    };

    uint8_t* mpMemory = nullptr;
    uint32_t mSize = 0;
    Block maBlocks[scBlockCount] = {};
    int mFirstFree = 0;
    uint32_t mBlockSize = 0;
};
