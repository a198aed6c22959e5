#include "HostSdk/OS/OSMemory.h"

#include <cstdlib>
#include <cstring>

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

constexpr uint32_t scMiB = 1024u * 1024u;

uint8_t* mem1Base() { return sMemory.mpBlock; }
uint8_t* mem2Base() { return sMemory.mpBlock ? sMemory.mpBlock + OS_MEM1_SIZE : nullptr; }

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
    if (sMemory.mpBlock && sMemory.mReservedMem2Size != sMemory.mMem2Size)
    {
        std::free(sMemory.mpBlock);
        sMemory.mpBlock = nullptr;
    }
    if (!sMemory.mpBlock)
    {
        const size_t total = size_t(OS_MEM1_SIZE) + sMemory.mMem2Size;
        sMemory.mpBlock = static_cast<uint8_t*>(std::aligned_alloc(4096, total));
        if (!sMemory.mpBlock)
        {
            std::abort(); // nothing can run without console memory
        }
        sMemory.mReservedMem2Size = sMemory.mMem2Size;
    }
    OSHostResetArenas();
}

void OSHostResetArenas()
{
    if (!sMemory.mpBlock)
    {
        OSInit();
        return;
    }
    std::memset(sMemory.mpBlock, 0, size_t(OS_MEM1_SIZE) + sMemory.mReservedMem2Size);
    sMemory.mpMem1Lo = mem1Base();
    sMemory.mpMem1Hi = mem1Base() + OS_MEM1_SIZE;
    sMemory.mpMem2Lo = mem2Base();
    sMemory.mpMem2Hi = mem2Base() + sMemory.mReservedMem2Size;
}

void* OSGetMEM1ArenaLo() { return sMemory.mpMem1Lo; }
void* OSGetMEM1ArenaHi() { return sMemory.mpMem1Hi; }
void* OSGetMEM2ArenaLo() { return sMemory.mpMem2Lo; }
void* OSGetMEM2ArenaHi() { return sMemory.mpMem2Hi; }
void OSSetMEM1ArenaLo(void* lo) { sMemory.mpMem1Lo = static_cast<uint8_t*>(lo); }
void OSSetMEM1ArenaHi(void* hi) { sMemory.mpMem1Hi = static_cast<uint8_t*>(hi); }
void OSSetMEM2ArenaLo(void* lo) { sMemory.mpMem2Lo = static_cast<uint8_t*>(lo); }
void OSSetMEM2ArenaHi(void* hi) { sMemory.mpMem2Hi = static_cast<uint8_t*>(hi); }

void* OSAllocFromMEM1ArenaLo(uint32_t size, uint32_t align)
{
    return allocLo(sMemory.mpMem1Lo, sMemory.mpMem1Hi, size, align);
}

void* OSAllocFromMEM2ArenaLo(uint32_t size, uint32_t align)
{
    return allocLo(sMemory.mpMem2Lo, sMemory.mpMem2Hi, size, align);
}

OSHostRegion OSHostGetMEM1Region()
{
    return {mem1Base(), OS_MEM1_ADDRESS, sMemory.mpBlock ? OS_MEM1_SIZE : 0};
}

OSHostRegion OSHostGetMEM2Region()
{
    return {mem2Base(), OS_MEM2_ADDRESS, sMemory.mpBlock ? sMemory.mReservedMem2Size : 0};
}
