/*
 * Hands out runs of whole blocks from one piece of permanent memory, tracked by used flags, a run
 * length on the first block and a chain of free blocks linked by index. instance builds the object
 * and lays the chain with reset; allocate marks a run used and unlinks it, and free finds the run
 * from the pointer and puts it at the head of the chain.
 */
#include "QzEngine/Graphics/Shader/ClTextureBufferAllocator.h"

#include <new>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/InMemoryAllocator.h"

namespace
{
alignas(ClTextureBufferAllocator) unsigned char sStorage[sizeof(ClTextureBufferAllocator)];
ClTextureBufferAllocator* spInstance = nullptr;
unsigned int sGeneration = 0;
} // namespace

ClTextureBufferAllocator& ClTextureBufferAllocator::instance()
{
    // A changed generation builds the object anew in the same storage and asks for memory again.
    // Without that, or hostReset, a failed first attempt is not repeated.
    if (spInstance && sGeneration == ClMemory::hostGetGeneration())
    {
        return *spInstance;
    }
    spInstance = new (sStorage) ClTextureBufferAllocator();
    sGeneration = ClMemory::hostGetGeneration();
    InMemoryAllocator* permanent = ClMemory::getPermanentAllocator();
    if (permanent && ClMemory::getFreeSize() > int(scMemorySize))
    {
        spInstance->mpMemory = static_cast<uint8_t*>(permanent->allocate(scMemorySize, 16));
    }
    if (!spInstance->mpMemory)
    {
        ClDevConsole::printf("ClTextureBufferAllocator: {rERROR}: no memory for the texture buffers\n");
        return *spInstance;
    }
    spInstance->mSize = scMemorySize;
    spInstance->mBlockSize = scMemorySize / scBlockCount;
    spInstance->reset();
    return *spInstance;
}

void ClTextureBufferAllocator::hostReset()
{
    spInstance = nullptr;
}

void ClTextureBufferAllocator::reset()
{
    // With blocks of 76800 bytes, block 0 starts at offset 0 and links to 1; block 1 starts at
    // 76800 and ends the chain with -1.
    for (int i = 0; i < scBlockCount; ++i)
    {
        maBlocks[i] = {mpMemory ? mpMemory + uint32_t(i) * mBlockSize : nullptr, i + 1 < scBlockCount ? i + 1 : -1, 0,
                       false};
    }
    mFirstFree = 0;
}

void* ClTextureBufferAllocator::allocate(unsigned int size, unsigned int alignment)
{
    if (!mpMemory)
    {
        ClDevConsole::printf("ClTextureBufferAllocator: {rERROR}: %u bytes asked of an allocator without memory\n",
                             size);
        return nullptr;
    }
    if (alignment == 0)
    {
        alignment = 1;
    }
    // Adding the alignment leaves room to round the address up, and 64 bits keep the sum from
    // wrapping. At alignment 16, 76783 bytes need one block (76799 / 76800 + 1) and 76784 bytes
    // need two.
    const uint64_t needed = (uint64_t(size) + alignment) / mBlockSize + 1;
    // Up to three starts along the free chain; a chain that ends leads back to block 0.
    int start = mFirstFree < 0 ? 0 : mFirstFree;
    // Later starts matter once frees have reordered the chain. With chain 1, 0 a two-block request
    // fails at 1, since 1 + 2 exceeds 2, and succeeds at 0.
    for (int tries = 0; tries < 3; ++tries)
    {
        bool fits = uint64_t(start) + needed <= uint64_t(scBlockCount);
        for (uint64_t i = 0; fits && i < needed; ++i)
        {
            fits = !maBlocks[uint64_t(start) + i].mbUsed;
        }
        if (fits)
        {
            const int count = int(needed);
            for (int i = 0; i < count; ++i)
            {
                maBlocks[start + i].mbUsed = true;
            }
            maBlocks[start].mCount = count;
            // The free chain no longer passes through the run.
            int* link = &mFirstFree;
            // link points at the index to change, so the head and the inner links need no separate
            // cases.
            while (*link >= 0)
            {
                if (maBlocks[*link].mbUsed)
                {
                    *link = maBlocks[*link].mNextFree;
                }
                else
                {
                    link = &maBlocks[*link].mNextFree;
                }
            }
            const uintptr_t address = reinterpret_cast<uintptr_t>(maBlocks[start].mpAddress);
            return reinterpret_cast<void*>((address + alignment - 1) / alignment * alignment);
        }
        const int next = maBlocks[start].mNextFree;
        start = next < 0 ? 0 : next;
    }
    return nullptr;
}

void ClTextureBufferAllocator::free(void* pointer)
{
    uint8_t* p = static_cast<uint8_t*>(pointer);
    if (!mpMemory || p < mpMemory || p >= mpMemory + mSize)
    {
        return;
    }
    const int block = int(uint32_t(p - mpMemory) / mBlockSize);
    const int count = maBlocks[block].mCount;
    // Zero means no run starts in this block, as after an earlier free or for a pointer into a
    // run's second block.
    if (count <= 0)
    {
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        maBlocks[block + i].mbUsed = false;
        maBlocks[block + i].mNextFree = i + 1 < count ? block + i + 1 : mFirstFree;
    }
    maBlocks[block].mCount = 0;
    mFirstFree = block;
}
