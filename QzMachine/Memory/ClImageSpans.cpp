/*
 * Collects byte ranges in lent memory and finds out whether a written one meets another. Adding
 * just appends; areApart does the work in one go, sorting the written ranges, comparing
 * neighbours, then looking up each read range by binary search. Both kinds draw on one capacity,
 * so the array is full when its two ends meet.
 */
#include "QzMachine/Memory/ClImageSpans.h"

#include <algorithm>

ClImageSpans::ClImageSpans(void* storage, uint32_t bytes)
    : mpRanges(nullptr), mCapacity(0), mWrittenCount(0), mReadCount(0), mbFull(false)
{
    const uintptr_t first = reinterpret_cast<uintptr_t>(storage);
    // Rounds the start up to the alignment of Range; the bytes skipped are taken off the size
    // before the capacity is worked out.
    const uintptr_t aligned = (first + alignof(Range) - 1) & ~uintptr_t(alignof(Range) - 1);
    if (storage && aligned - first <= bytes)
    {
        mpRanges = reinterpret_cast<Range*>(aligned);
        mCapacity = static_cast<uint32_t>((bytes - (aligned - first)) / sizeof(Range));
    }
}

bool ClImageSpans::add(uint32_t begin, uint32_t end, bool written, bool shared)
{
    if (end <= begin)
    {
        return true;
    }
    if (mWrittenCount + mReadCount >= mCapacity)
    {
        mbFull = true;
        return false;
    }
    if (written)
    {
        mpRanges[mWrittenCount++] = {begin, end, shared};
    }
    else
    {
        // With a capacity of 8 the first read range lands in slot 7 and the next in slot 6.
        mpRanges[mCapacity - ++mReadCount] = {begin, end, false};
    }
    return true;
}

bool ClImageSpans::areApart(uint32_t& at)
{
    Range* const written = mpRanges;
    Range* const writtenEnd = mpRanges + mWrittenCount;
    std::sort(written, writtenEnd,
              [](const Range& a, const Range& b)
              { return a.mBegin != b.mBegin ? a.mBegin < b.mBegin : a.mEnd < b.mEnd; });
    // Comparing neighbours is enough once sorted: [0x10, 0x20) and [0x18, 0x30) fail with 0x18 in
    // at. Exact repeats also end up side by side.
    for (uint32_t i = 1; i < mWrittenCount; ++i)
    {
        const Range& previous = written[i - 1];
        const bool repeat = written[i].mbShared && previous.mbShared && written[i].mBegin == previous.mBegin &&
                            written[i].mEnd == previous.mEnd;
        if (written[i].mBegin < previous.mEnd && !repeat)
        {
            at = written[i].mBegin;
            return false;
        }
    }
    // Written ranges are now sorted and apart, so their ends are sorted too.
    for (uint32_t i = 0; i < mReadCount; ++i)
    {
        const Range& read = mpRanges[mCapacity - 1 - i];
        // Finds the first written range that ends after the read range begins. Earlier ones end
        // too soon, and if this one starts at or past the read range's end, so do all later ones.
        const Range* next = std::upper_bound(written, writtenEnd, read.mBegin,
                                             [](uint32_t offset, const Range& range) { return offset < range.mEnd; });
        if (next != writtenEnd && next->mBegin < read.mEnd)
        {
            at = read.mBegin;
            return false;
        }
    }
    return true;
}
