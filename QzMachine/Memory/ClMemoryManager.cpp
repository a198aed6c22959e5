#include "QzMachine/Memory/ClMemoryManager.h"

#include "dlmalloc_mspace.h"

#include <cstddef>

bool ClMemoryManager::initialize(void* base, int size)
{
    mpInternalPool = size > 0 ? create_mspace_with_base(base, static_cast<size_t>(size), 0) : nullptr;
    mInternalBytesUsed = mpInternalPool ? static_cast<int>(mspace_mallinfo(mpInternalPool).uordblks) : 0;
    return mpInternalPool != nullptr;
}

void ClMemoryManager::terminate()
{
    if (mpInternalPool)
    {
        destroy_mspace(mpInternalPool);
    }
    mpInternalPool = nullptr;
}

// The mspace calls abort on a heap that does not exist, so every call checks first.
void* ClMemoryManager::allocate(int size, int alignment)
{
    if (!mpInternalPool || size < 0 || alignment < 0)
    {
        return nullptr;
    }
    return mspace_memalign(mpInternalPool, static_cast<size_t>(alignment), static_cast<size_t>(size));
}

void ClMemoryManager::free(void* block)
{
    if (mpInternalPool)
    {
        mspace_free(mpInternalPool, block);
    }
}

void* ClMemoryManager::reallocate(void* block, int size)
{
    if (!mpInternalPool || size < 0)
    {
        return nullptr;
    }
    return mspace_realloc(mpInternalPool, block, static_cast<size_t>(size));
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
