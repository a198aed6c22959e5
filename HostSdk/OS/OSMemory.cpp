#include "HostSdk/OS/OSMemory.h"

#include "HostSdk/OS/OSHostPoison.h"

#include <sys/mman.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <atomic>
#include <cstdlib>
#include <memory>

namespace
{
struct OSMemoryData
{
    uint8_t* mpBlock = nullptr;
    uint32_t mMem2Size = OS_MEM2_DEFAULT_SIZE;
    uint32_t mReservedMem2Size = 0;
    uint8_t* mpMem1Lo = nullptr;
    uint8_t* mpMem1Hi = nullptr;
    uint8_t* mpMem2Lo = nullptr;
    uint8_t* mpMem2Hi = nullptr;
};
OSMemoryData sMemory;

// One host heap for every thread: what the loading screen's thread frees
// (its GL work included) is then reused by the drawing thread rather than
// kept resident in an arena of its own.
void shareHostHeap()
{
#if defined(__GLIBC__)
    static const bool sShared = mallopt(M_ARENA_MAX, 1) == 1;
    (void)sShared;
#endif
}

// One generation per page of both regions, MEM1's pages first. Notes come from
// the file layer's threads while the drawing thread reads them.
struct WriteGenerations
{
    std::unique_ptr<std::atomic<uint64_t>[]> mpPages;
    uint32_t mMem1Pages = 0;
    uint32_t mPages = 0;
    std::atomic<uint64_t> mNext{1};
};
WriteGenerations sWrites;

constexpr int scResetHookCount = 8;
void (*saResetHooks[scResetHookCount])() = {};

void runResetHooks()
{
    for (void (*hook)() : saResetHooks)
    {
        if (hook)
        {
            hook();
        }
    }
}

void clearArenas();

constexpr uint32_t scMiB = 1024u * 1024u;
// MEM2 lies as far behind MEM1 on the host as on the console.
constexpr size_t scMem2Offset = OS_MEM2_ADDRESS - OS_MEM1_ADDRESS;

uint8_t* mem1Base()
{
    return sMemory.mpBlock;
}
uint8_t* mem2Base()
{
    return sMemory.mpBlock ? sMemory.mpBlock + scMem2Offset : nullptr;
}

void refreshRegions()
{
    gaOSHostRegions[0] = {mem1Base(), OS_MEM1_ADDRESS, sMemory.mpBlock ? OS_MEM1_SIZE : 0};
    gaOSHostRegions[1] = {mem2Base(), OS_MEM2_ADDRESS, sMemory.mpBlock ? sMemory.mReservedMem2Size : 0};
}

// The block mirrors the console's layout from 0x80000000 and starts on a power
// of two no smaller than either arena, so an address aligned on the console is
// aligned the same on the host for every power of two up to an arena's size.
// The gap between the arenas is given back at once and never touched.
uint8_t* reserveBlock(uint32_t mem2Size)
{
    size_t alignment = 1;
    while (alignment < OS_MEM1_SIZE || alignment < mem2Size)
    {
        alignment *= 2;
    }
    const size_t span = scMem2Offset + mem2Size;
    const size_t length = span + alignment;
    void* raw = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (raw == MAP_FAILED)
    {
        return nullptr;
    }
    const uintptr_t first = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t start = (first + alignment - 1) & ~(alignment - 1);
    const uintptr_t end = start + span;
    if (start > first)
    {
        munmap(raw, start - first);
    }
    if (first + length > end)
    {
        munmap(reinterpret_cast<void*>(end), first + length - end);
    }
    munmap(reinterpret_cast<void*>(start + OS_MEM1_SIZE), scMem2Offset - OS_MEM1_SIZE);
    return reinterpret_cast<uint8_t*>(start);
}

void releaseBlock()
{
    // The heaps' poisoning must not outlive the mapping.
    OSHostUnpoison(mem1Base(), OS_MEM1_SIZE);
    OSHostUnpoison(mem2Base(), sMemory.mReservedMem2Size);
    munmap(mem1Base(), OS_MEM1_SIZE);
    munmap(mem2Base(), sMemory.mReservedMem2Size);
    sMemory.mpBlock = nullptr;
    refreshRegions();
}

void* allocLo(uint8_t*& lo, uint8_t* hi, uint32_t size, uint32_t align)
{
    if (!lo || align == 0 || (align & (align - 1)) != 0)
    {
        return nullptr;
    }
    const uintptr_t start = (reinterpret_cast<uintptr_t>(lo) + align - 1) & ~static_cast<uintptr_t>(align - 1);
    if (start > reinterpret_cast<uintptr_t>(hi) || reinterpret_cast<uintptr_t>(hi) - start < size)
    {
        return nullptr;
    }
    lo = reinterpret_cast<uint8_t*>(start + size);
    // Live whatever a heap made over the arena marked before.
    OSHostUnpoison(reinterpret_cast<void*>(start), size);
    return reinterpret_cast<void*>(start);
}
} // namespace

void OSHostSetMEM2Size(uint32_t bytes)
{
    if (bytes > OS_MEM2_MAX_SIZE)
    {
        bytes = OS_MEM2_MAX_SIZE;
    }
    bytes = (bytes + scMiB - 1) / scMiB * scMiB;
    sMemory.mMem2Size = bytes ? bytes : OS_MEM2_DEFAULT_SIZE;
}

void OSInit()
{
    shareHostHeap();
    runResetHooks();
    if (sMemory.mpBlock && sMemory.mReservedMem2Size != sMemory.mMem2Size)
    {
        releaseBlock();
    }
    if (!sMemory.mpBlock)
    {
        sMemory.mpBlock = reserveBlock(sMemory.mMem2Size);
        if (!sMemory.mpBlock)
        {
            std::abort(); // nothing can run without console memory
        }
        sMemory.mReservedMem2Size = sMemory.mMem2Size;
        refreshRegions();
    }
    clearArenas();
}

void OSHostResetArenas()
{
    if (!sMemory.mpBlock)
    {
        OSInit();
        return;
    }
    runResetHooks();
    clearArenas();
}

void OSHostAddArenaResetHook(void (*hook)())
{
    for (void (*&slot)() : saResetHooks)
    {
        if (slot == hook)
        {
            return;
        }
        if (!slot)
        {
            slot = hook;
            return;
        }
    }
    std::abort(); // a fixed set of owners registers; more means a hook is added per start
}

namespace
{
void clearArenas()
{
    // Everything the heaps poisoned is given back with the arenas.
    OSHostUnpoison(mem1Base(), OS_MEM1_SIZE);
    OSHostUnpoison(mem2Base(), sMemory.mReservedMem2Size);
    // Giving the pages back clears them (private anonymous memory reads as
    // zeros again) without touching them: only what the program uses becomes
    // resident.
    madvise(mem1Base(), OS_MEM1_SIZE, MADV_DONTNEED);
    madvise(mem2Base(), sMemory.mReservedMem2Size, MADV_DONTNEED);
    // Cleared memory is new memory to every reader.
    const uint32_t pages = (OS_MEM1_SIZE + sMemory.mReservedMem2Size) / OS_HOST_WRITE_PAGE;
    if (sWrites.mPages != pages)
    {
        sWrites.mpPages.reset(new std::atomic<uint64_t>[pages]);
        sWrites.mPages = pages;
        sWrites.mMem1Pages = OS_MEM1_SIZE / OS_HOST_WRITE_PAGE;
    }
    const uint64_t generation = sWrites.mNext.fetch_add(1);
    for (uint32_t i = 0; i < pages; ++i)
    {
        sWrites.mpPages[i].store(generation, std::memory_order_relaxed);
    }
    sMemory.mpMem1Lo = mem1Base();
    sMemory.mpMem1Hi = mem1Base() + OS_MEM1_SIZE;
    sMemory.mpMem2Lo = mem2Base();
    sMemory.mpMem2Hi = mem2Base() + sMemory.mReservedMem2Size;
}
} // namespace

void* OSGetMEM1ArenaLo()
{
    return sMemory.mpMem1Lo;
}
void* OSGetMEM1ArenaHi()
{
    return sMemory.mpMem1Hi;
}
void* OSGetMEM2ArenaLo()
{
    return sMemory.mpMem2Lo;
}
void* OSGetMEM2ArenaHi()
{
    return sMemory.mpMem2Hi;
}
void OSSetMEM1ArenaLo(void* lo)
{
    sMemory.mpMem1Lo = static_cast<uint8_t*>(lo);
}
void OSSetMEM1ArenaHi(void* hi)
{
    sMemory.mpMem1Hi = static_cast<uint8_t*>(hi);
}
void OSSetMEM2ArenaLo(void* lo)
{
    sMemory.mpMem2Lo = static_cast<uint8_t*>(lo);
}
void OSSetMEM2ArenaHi(void* hi)
{
    sMemory.mpMem2Hi = static_cast<uint8_t*>(hi);
}

void* OSAllocFromMEM1ArenaLo(uint32_t size, uint32_t align)
{
    return allocLo(sMemory.mpMem1Lo, sMemory.mpMem1Hi, size, align);
}

void* OSAllocFromMEM2ArenaLo(uint32_t size, uint32_t align)
{
    return allocLo(sMemory.mpMem2Lo, sMemory.mpMem2Hi, size, align);
}

OSHostRegion gaOSHostRegions[2] = {};

OSHostRegion OSHostGetMEM1Region()
{
    return gaOSHostRegions[0];
}

OSHostRegion OSHostGetMEM2Region()
{
    return gaOSHostRegions[1];
}

namespace
{
// The pages [first, last] of a range wholly inside one region; false outside.
bool pagesOf(const void* begin, size_t size, uint32_t& first, uint32_t& last)
{
    if (!sMemory.mpBlock || !begin || size == 0)
    {
        return false;
    }
    const uintptr_t at = reinterpret_cast<uintptr_t>(begin);
    const uintptr_t mem1 = reinterpret_cast<uintptr_t>(mem1Base());
    const uintptr_t mem2 = reinterpret_cast<uintptr_t>(mem2Base());
    uintptr_t offset = 0;
    uint32_t base = 0;
    if (at >= mem1 && at - mem1 < OS_MEM1_SIZE && size <= OS_MEM1_SIZE - (at - mem1))
    {
        offset = at - mem1;
    }
    else if (at >= mem2 && at - mem2 < sMemory.mReservedMem2Size && size <= sMemory.mReservedMem2Size - (at - mem2))
    {
        offset = at - mem2;
        base = sWrites.mMem1Pages;
    }
    else
    {
        return false;
    }
    first = base + uint32_t(offset / OS_HOST_WRITE_PAGE);
    last = base + uint32_t((offset + size - 1) / OS_HOST_WRITE_PAGE);
    return last < sWrites.mPages;
}
} // namespace

void OSHostNoteWrite(const void* begin, size_t size)
{
    uint32_t first = 0, last = 0;
    if (!pagesOf(begin, size, first, last))
    {
        return;
    }
    const uint64_t generation = sWrites.mNext.fetch_add(1, std::memory_order_relaxed);
    for (uint32_t i = first; i <= last; ++i)
    {
        sWrites.mpPages[i].store(generation, std::memory_order_release);
    }
}

uint64_t OSHostWriteGeneration(const void* begin, size_t size)
{
    uint32_t first = 0, last = 0;
    if (!pagesOf(begin, size, first, last))
    {
        return OS_HOST_UNTRACKED;
    }
    uint64_t newest = 0;
    for (uint32_t i = first; i <= last; ++i)
    {
        const uint64_t generation = sWrites.mpPages[i].load(std::memory_order_acquire);
        newest = generation > newest ? generation : newest;
    }
    return newest;
}
