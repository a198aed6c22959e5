/*
 * Turns host pointers into console addresses and tests whether a byte range stays inside one
 * region.
 */
#include "QzMachine/Memory/QzAddress.h"

#include "HostSdk/OS/OSMemory.h"

#include <initializer_list>

namespace
{
bool inRegion(const OSHostRegion& region, uintptr_t p, uint32_t bytes)
{
    const uintptr_t base = reinterpret_cast<uintptr_t>(region.mpBase);
    // The order keeps both subtractions from wrapping. With 16 bytes left in the region, a count
    // of 16 passes and 17 fails; a pointer at the region's end is outside.
    return region.mpBase && p >= base && p - base < region.mSize && bytes <= region.mSize - (p - base);
}
} // namespace

QzAddress QzToAddress(const void* pointer)
{
    if (!pointer)
    {
        return 0;
    }
    const uintptr_t p = reinterpret_cast<uintptr_t>(pointer);
    for (const OSHostRegion& region : {OSHostGetMEM1Region(), OSHostGetMEM2Region()})
    {
        // A count of 0 asks only that p itself lies inside.
        if (inRegion(region, p, 0))
        {
            return region.mAddress + static_cast<uint32_t>(p - reinterpret_cast<uintptr_t>(region.mpBase));
        }
    }
    return 0;
}

bool QzIsConsoleMemory(const void* pointer, uint32_t bytes)
{
    const uintptr_t p = reinterpret_cast<uintptr_t>(pointer);
    return pointer && (inRegion(OSHostGetMEM1Region(), p, bytes) || inRegion(OSHostGetMEM2Region(), p, bytes));
}
