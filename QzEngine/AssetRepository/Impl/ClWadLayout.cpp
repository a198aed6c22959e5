#include "QzEngine/AssetRepository/Impl/ClWadLayout.h"

#include <algorithm>

#include "QzEngine/AssetRepository/ClInlineAssetRecord.h"
#include "HostSdk/OS/OSHostPoison.h"

ClWadLayout::ClWadLayout(uint8_t* lentBegin, uint8_t* lentEnd, uint32_t wadSize) : mWadSize(wadSize)
{
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(lentBegin) + 3) & ~uintptr_t(3);
    const uintptr_t end = reinterpret_cast<uintptr_t>(lentEnd) & ~uintptr_t(3);
    mCapacity = end > begin ? static_cast<uint32_t>((end - begin) / sizeof(uint32_t)) : 0;
    mpEntries = reinterpret_cast<uint32_t*>(end);
    mpTop = lentEnd;
}

void ClWadLayout::add(uint32_t offset, bool data)
{
    // Offsets of a valid wad are below its size, which is far below 2^31.
    if (offset >= mWadSize || offset >= 0x80000000u)
    {
        return;
    }
    if (mCount == mCapacity)
    {
        mbFull = true;
        return;
    }
    --mpEntries;
    ++mCount;
    *mpEntries = offset << 1 | (data ? 1u : 0u);
}

void ClWadLayout::sort()
{
    std::sort(mpEntries, mpEntries + mCount);
}

uint32_t ClWadLayout::nextStart(uint32_t index) const
{
    const uint32_t offset = offsetOf(mpEntries[index]);
    for (uint32_t i = index + 1; i < mCount; ++i)
    {
        if (offsetOf(mpEntries[i]) > offset)
        {
            return offsetOf(mpEntries[i]);
        }
    }
    return mWadSize;
}

uint32_t ClWadLayout::dataEnd(uint32_t data) const
{
    if (!mpEntries || mCount == 0)
    {
        return mWadSize;
    }
    // The first entry of a later offset: entries of `data` sort below (data << 1 | 1) + 1.
    const uint32_t key = (data << 1 | 1u) + 1;
    const uint32_t* next = std::lower_bound(mpEntries, mpEntries + mCount, key);
    return next == mpEntries + mCount ? mWadSize : std::min(offsetOf(*next), mWadSize);
}

void ClWadLayout::poisonUnclaimed(const uint8_t* wad, uint32_t tableEnd) const
{
    if (!OSHostPoisoning())
    {
        return;
    }
    // Claimed: the header and record table, each record, and the data of each
    // asset to the next start. The rest lies between a record and the next start.
    uint32_t claimedTo = tableEnd;
    for (uint32_t i = 0; i < mCount; ++i)
    {
        const uint32_t offset = offsetOf(mpEntries[i]);
        if (offset > claimedTo)
        {
            OSHostPoison(wad + claimedTo, offset - claimedTo);
        }
        const uint32_t end = isData(mpEntries[i]) ? nextStart(i)
                                                  : std::min<uint32_t>(offset + sizeof(ClInlineAssetRecord), mWadSize);
        claimedTo = std::max(claimedTo, end);
    }
    if (mWadSize > claimedTo)
    {
        OSHostPoison(wad + claimedTo, mWadSize - claimedTo);
    }
}

void ClWadLayout::poisonAllBut(const uint8_t* wad, uint32_t data) const
{
    const uint32_t end = dataEnd(data);
    OSHostPoison(wad, data);
    OSHostPoison(wad + end, mWadSize - end);
}
