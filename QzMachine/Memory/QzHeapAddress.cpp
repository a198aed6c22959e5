/*
 * Converts heap marks between host pointers and console addresses, accepting a region's end as
 * well as its bytes.
 */
#include "QzMachine/Memory/QzHeapAddress.h"

#include "HostSdk/OS/OSMemory.h"

#include <initializer_list>

uint32_t QzHeapAddress(const OSHostRegion& region, const void* pointer)
{
    const uintptr_t p = reinterpret_cast<uintptr_t>(pointer);
    const uintptr_t base = reinterpret_cast<uintptr_t>(region.mpBase);
    if (pointer && region.mpBase && p >= base && p - base <= region.mSize)
    {
        return region.mAddress + static_cast<uint32_t>(p - base);
    }
    return 0;
}

uint32_t QzHeapAddress(const void* pointer)
{
    const OSHostRegion mem1 = OSHostGetMEM1Region();
    const OSHostRegion mem2 = OSHostGetMEM2Region();
    const uintptr_t p = reinterpret_cast<uintptr_t>(pointer);
    // Tested first, because the MEM1 conversion below accepts its own end and would claim a
    // pointer where the two regions touch.
    if (mem2.mpBase && p == reinterpret_cast<uintptr_t>(mem2.mpBase))
    {
        return mem2.mAddress;
    }
    const uint32_t address = QzHeapAddress(mem1, pointer);
    return address ? address : QzHeapAddress(mem2, pointer);
}

void* QzHeapPointer(uint32_t address)
{
    // MEM2 comes first, so an address that is both its start and MEM1's end resolves to MEM2.
    for (const OSHostRegion& region : {OSHostGetMEM2Region(), OSHostGetMEM1Region()})
    {
        if (region.mpBase && address >= region.mAddress && address - region.mAddress <= region.mSize)
        {
            return region.mpBase + (address - region.mAddress);
        }
    }
    return nullptr;
}
