#include "QzMachine/Memory/ClMemoryManager.h"

#include "HostSdk/OS/OSHostPoison.h"
#include "dlmalloc_mspace.h"

#include <cstddef>
#include <cstring>

// The heap's own bookkeeping lives inside its block and is not instrumented, so
// in sanitizer builds everything but the owner's blocks is poisoned: free
// chunks, the chunk headers behind each block (its guard) and the slack up to
// the chunk's usable size.
bool ClMemoryManager::initialize(void* base, int size)
{
    mpInternalPool = size > 0 ? create_mspace_with_base(base, static_cast<size_t>(size), 0) : nullptr;
    mInternalBytesUsed = mpInternalPool ? static_cast<int>(mspace_mallinfo(mpInternalPool).uordblks) : 0;
    mpBase = mpInternalPool ? base : nullptr;
    mSize = mpInternalPool ? size : 0;
    OSHostPoison(mpBase, static_cast<size_t>(mSize));
    return mpInternalPool != nullptr;
}

void ClMemoryManager::terminate()
{
    if (mpInternalPool)
    {
        destroy_mspace(mpInternalPool);
    }
    // The block goes back to its owner live.
    OSHostUnpoison(mpBase, static_cast<size_t>(mSize));
    mpInternalPool = nullptr;
    mpBase = nullptr;
    mSize = 0;
}

// The mspace calls abort on a heap that does not exist, so every call checks first.
void* ClMemoryManager::allocate(int size, int alignment)
{
    if (!mpInternalPool || size < 0 || alignment < 0)
    {
        return nullptr;
    }
    void* block = mspace_memalign(mpInternalPool, static_cast<size_t>(alignment), static_cast<size_t>(size));
    OSHostUnpoison(block, block ? static_cast<size_t>(size) : 0);
    return block;
}

void ClMemoryManager::free(void* block)
{
    if (mpInternalPool && block)
    {
        OSHostPoison(block, mspace_usable_size(block));
        mspace_free(mpInternalPool, block);
    }
}

void* ClMemoryManager::reallocate(void* block, int size)
{
    if (!mpInternalPool || size < 0)
    {
        return nullptr;
    }
    if (!block)
    {
        return allocate(size, 0);
    }
    if (size == 0)
    {
        free(block);
        return nullptr;
    }
    // In place where the block can grow, else moved, as the heap's own realloc
    // does; the copy is made here so that it reads only the old block's bytes.
    const size_t bytes = static_cast<size_t>(size);
    const size_t oldUsable = mspace_usable_size(block);
    if (mspace_realloc_in_place(mpInternalPool, block, bytes))
    {
        OSHostPoison(block, mspace_usable_size(block));
        OSHostUnpoison(block, bytes);
        return block;
    }
    void* moved = allocate(size, 0);
    if (!moved)
    {
        return nullptr;
    }
    OSHostUnpoison(block, oldUsable);
    std::memcpy(moved, block, oldUsable < bytes ? oldUsable : bytes);
    free(block);
    return moved;
}

void ClMemoryManager::getStats(Stats& stats)
{
    stats = {0, 0};
    if (!mpInternalPool)
    {
        return;
    }
    const dlmalloc_mallinfo info = mspace_mallinfo(mpInternalPool);
    stats.mBytesUsed = static_cast<int>(info.uordblks) - mInternalBytesUsed;
    stats.mBytesFree = static_cast<int>(info.fordblks);
}
