#pragma once
#include <cstdint>

#include "HostSdk/OS/OSMemory.h"
#include "QzMath/QzBE.h"

// 32-bit console addresses. Data that stores an address in 32 bits (a relocated
// image offset, a binding slot, a handle held by scripts) stores one of these;
// 0 is null. Only console memory has addresses.
using QzAddress = uint32_t;

// The address of a byte of console memory; 0 for null or for a pointer outside it.
QzAddress QzToAddress(const void* pointer);

// The host pointer of an address; null for 0 or for an address outside console
// memory. `bytes` more bytes from it must also lie inside the same region.
// Inline: every pointer of a relocated image goes through it.
inline void* QzFromAddress(QzAddress address, uint32_t bytes = 1)
{
    for (const OSHostRegion& region : gaOSHostRegions)
    {
        if (region.mpBase && address >= region.mAddress && address - region.mAddress < region.mSize &&
            bytes <= region.mSize - (address - region.mAddress))
        {
            return region.mpBase + (address - region.mAddress);
        }
    }
    return nullptr;
}

template <typename T> T* QzFromAddressAs(QzAddress address)
{
    return static_cast<T*>(QzFromAddress(address, sizeof(T)));
}

// True when [pointer, pointer + bytes) lies inside one region of console memory.
bool QzIsConsoleMemory(const void* pointer, uint32_t bytes = 1);

// A big-endian 32-bit field of an image that holds an offset on disc and a console
// address once the image is relocated in place.
template <typename T> struct QzBEAddr
{
    QzBE<uint32_t> mValue;

    uint32_t raw() const { return mValue.get(); }
    void setRaw(uint32_t value) { mValue.set(value); }
    T* get() const { return static_cast<T*>(QzFromAddress(mValue.get())); }
    void set(const T* pointer) { mValue.set(QzToAddress(pointer)); }
    operator T*() const { return get(); }
    // The fix-up: an offset from `base`'s byte becomes that byte's address; 0
    // stays null. Gives the offset it held.
    uint32_t relocate(QzAddress base)
    {
        const uint32_t offset = raw();
        if (offset != 0)
        {
            setRaw(offset + base);
        }
        return offset;
    }
};
static_assert(sizeof(QzBEAddr<int>) == 4);
