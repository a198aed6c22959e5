#pragma once
#include <cstdint>

// Byte ranges [begin, end) of one data image that a loader must keep apart
// before it rewrites anything in place: the ranges it writes (tables,
// records) may share no byte with one another, and the ranges it only reads
// (name texts) no byte with a written range; read ranges may share bytes.
// The ranges are kept in memory the caller lends (free space of a load buffer),
// so checking thousands of records costs no heap.
class ClImageSpans
{
public:
    ClImageSpans(void* storage, uint32_t bytes);
    // The bytes of storage that surely hold `count` ranges.
    static uint32_t bytesFor(uint32_t count) { return count * uint32_t(sizeof(Range)) + alignof(Range); }

    // False once the lent memory is full; empty ranges are not kept.
    bool addWritten(uint32_t begin, uint32_t end) { return add(begin, end, true); }
    bool addRead(uint32_t begin, uint32_t end) { return add(begin, end, false); }
    // A written range several references may name (a record prepared once):
    // it may repeat exactly, but meets nothing else.
    bool addShared(uint32_t begin, uint32_t end) { return add(begin, end, true, true); }
    bool isFull() const { return mbFull; }

    // True when no written range meets another range; otherwise false with the
    // start of one of the two in `at`. Sorts the written ranges.
    bool areApart(uint32_t& at);

private:
    struct Range
    {
        uint32_t mBegin;
        uint32_t mEnd;
        bool mbShared;
    };
    bool add(uint32_t begin, uint32_t end, bool written, bool shared = false);

    // Written ranges grow from the front, read ranges from the back.
    Range* mpRanges;
    uint32_t mCapacity;
    uint32_t mWrittenCount;
    uint32_t mReadCount;
    bool mbFull;
};
