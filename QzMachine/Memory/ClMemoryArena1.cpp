/*
 * Carves the MEM1 arena from both ends: ordinary blocks raise a low mark, permanent blocks lower a
 * high mark, and the gap between them is the free space. initialize takes the scratch ring from
 * the high end, while reset and rollbackFrame move only the low mark. Inside the ring,
 * scratchAllocate advances one pointer and refuses a block that would touch the window scratchTick
 * recorded for the previous frame. Poison is lifted from a block when it is handed out and laid
 * again when its space is given back.
 */
#include "QzMachine/Memory/ClMemoryArena1.h"

#include "HostSdk/OS/OSHostPoison.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/QzHeapAddress.h"

#include <cstdint>

namespace
{
// Marks are console addresses; sizes are unsigned 32-bit.
struct ClMemoryArena1Data
{
    uint32_t mLowBase;
    uint32_t mLowMark;
    uint32_t mHighMark;
    // Stays equal to mHighMark - mLowMark whenever a mark moves.
    uint32_t mFreeSize;
    uint32_t maFrameMarks[ClMemory::scFrameCount];
    uint32_t mScratchBase;
    // The window runs from start up to end; a start above end means it wraps past the ring's top.
    uint32_t mScratchWindowStart;
    uint32_t mScratchWindowEnd;
    uint32_t mScratchPointer;
};
ClMemoryArena1Data sArena1Data;

// The marks belong to the console memory they were made over: once that is
// cleared, a reset before the next initialize must not poison what others
// have since taken from the arena.
void forgetMarks()
{
    // With the marks and sizes at zero, requests for one byte or more are refused until initialize
    // runs again.
    sArena1Data = {};
}

// Worked out in 64 bits so that nothing near the top of the address space wraps.
uint64_t alignUp(uint32_t address, uint32_t alignment)
{
    return (uint64_t(address) + alignment - 1) / alignment * alignment;
}

bool checkFrameIndex(unsigned int index)
{
    if (index < ClMemory::scFrameCount)
    {
        return true;
    }
    ClDevConsole::printf("ClMemoryArena1: {rERROR}: frame %u refused: frames are 0 to %u\n", index,
                         ClMemory::scFrameCount - 1);
    return false;
}
} // namespace

bool ClMemoryArena1::initialize()
{
    OSHostAddArenaResetHook(forgetMarks);
    ClMemoryArena1Data& data = sArena1Data;
    // The region is named because the arena's high end may be MEM1's end, which the one-argument
    // QzHeapAddress can take for MEM2's start.
    const OSHostRegion mem1 = OSHostGetMEM1Region();
    const uint32_t lo = QzHeapAddress(mem1, OSGetMEM1ArenaLo());
    const uint32_t hi = QzHeapAddress(mem1, OSGetMEM1ArenaHi());
    data = {};
    data.mLowBase = lo;
    data.mLowMark = lo;
    data.mHighMark = hi >= lo ? hi : lo;
    data.mFreeSize = data.mHighMark - lo;
    // A frame rolled back before it was ever set returns to the empty region.
    for (uint32_t& mark : data.maFrameMarks)
    {
        mark = lo;
    }
    // Needs the marks above already set, since it lowers mHighMark and mFreeSize. A refusal gives
    // null, which converts to 0, and scratchAllocate then refuses every request.
    data.mScratchBase = QzHeapAddress(mem1, permanentAllocate(scScratchSize, 32));
    // Free space and the scratch ring are live only where handed out.
    OSHostPoison(QzHeapPointer(data.mLowMark), data.mHighMark - data.mLowMark);
    if (data.mScratchBase)
    {
        OSHostPoison(QzHeapPointer(data.mScratchBase), scScratchSize);
    }
    data.mScratchWindowStart = data.mScratchBase;
    data.mScratchWindowEnd = data.mScratchBase;
    data.mScratchPointer = data.mScratchBase;
    return true;
}

bool ClMemoryArena1::reset()
{
    ClMemoryArena1Data& data = sArena1Data;
    data.mLowMark = data.mLowBase;
    // Permanent blocks and the ring stay, because mHighMark is left alone.
    data.mFreeSize = data.mHighMark - data.mLowBase;
    OSHostPoison(QzHeapPointer(data.mLowMark), data.mFreeSize);
    return true;
}

void* ClMemoryArena1::allocate(unsigned int size, unsigned int alignment)
{
    ClMemoryArena1Data& data = sArena1Data;
    const uint64_t block = alignUp(data.mLowMark, alignment ? alignment : 1);
    // The padding counts as used: with the mark at 100, 40 bytes aligned to 32 start at 128, need
    // 68 and leave the mark at 168. The 64-bit sum keeps a huge size from wrapping to a small one.
    const uint64_t need = size + (block - data.mLowMark);
    if (need > data.mFreeSize)
    {
        return nullptr;
    }
    data.mFreeSize -= static_cast<uint32_t>(need);
    data.mLowMark += static_cast<uint32_t>(need);
    OSHostUnpoison(QzHeapPointer(static_cast<uint32_t>(block)), size);
    return QzHeapPointer(static_cast<uint32_t>(block));
}

void* ClMemoryArena1::permanentAllocate(unsigned int size, unsigned int alignment)
{
    ClMemoryArena1Data& data = sArena1Data;
    if (size > data.mHighMark)
    {
        return nullptr;
    }
    if (alignment == 0)
    {
        alignment = 1;
    }
    // Rounds down, so the slack falls above the block: with the mark at 1000, 100 bytes aligned to
    // 32 start at 896 and use 104.
    const uint32_t newHigh = (data.mHighMark - size) / alignment * alignment;
    const uint32_t need = data.mHighMark - newHigh;
    if (need > data.mFreeSize)
    {
        return nullptr;
    }
    data.mFreeSize -= need;
    data.mHighMark = newHigh;
    OSHostUnpoison(QzHeapPointer(newHigh), size);
    return QzHeapPointer(newHigh);
}

void* ClMemoryArena1::scratchAllocate(unsigned int size, unsigned int alignment)
{
    ClMemoryArena1Data& data = sArena1Data;
    if (!data.mScratchBase)
    {
        return nullptr;
    }
    if (alignment == 0)
    {
        alignment = 1;
    }
    const uint64_t ringEnd = uint64_t(data.mScratchBase) + scScratchSize;
    uint64_t block = alignUp(data.mScratchPointer, alignment);
    uint64_t need = size + (block - data.mScratchPointer);
    if (data.mScratchPointer + need > ringEnd)
    {
        // Restart at the base; the pointer stays there even if the request is refused.
        data.mScratchPointer = data.mScratchBase;
        block = alignUp(data.mScratchPointer, alignment);
        need = size + (block - data.mScratchPointer);
    }
    const uint64_t blockEnd = block + size;
    if (blockEnd > ringEnd)
    {
        return nullptr;
    }
    // What the previous frame took stays untouched.
    const uint32_t windowStart = data.mScratchWindowStart;
    const uint32_t windowEnd = data.mScratchWindowEnd;
    // An unwrapped window leaves room below and above it, a wrapped one only the gap from its end
    // to its start: for a window from offset 0x2F0000 round to 0x10000, a block must lie within
    // 0x10000 to 0x2F0000.
    const bool clear = windowStart <= windowEnd ? (blockEnd <= windowStart || block >= windowEnd)
                                                : (block >= windowEnd && blockEnd <= windowStart);
    if (!clear)
    {
        return nullptr;
    }
    data.mScratchPointer += static_cast<uint32_t>(need);
    OSHostUnpoison(QzHeapPointer(static_cast<uint32_t>(block)), size);
    return QzHeapPointer(static_cast<uint32_t>(block));
}

void ClMemoryArena1::scratchTick()
{
    ClMemoryArena1Data& data = sArena1Data;
    if (data.mScratchPointer != data.mScratchWindowEnd)
    {
        // The frame before the one that just ended gives its blocks back.
        const uint32_t start = data.mScratchWindowStart;
        const uint32_t end = data.mScratchWindowEnd;
        if (start <= end)
        {
            OSHostPoison(QzHeapPointer(start), end - start);
        }
        else
        {
            OSHostPoison(QzHeapPointer(start), data.mScratchBase + scScratchSize - start);
            OSHostPoison(QzHeapPointer(data.mScratchBase), end - data.mScratchBase);
        }
        // What lies between the old end and the pointer becomes the window: from 0x100 to 0x200
        // with the pointer at 0x280, it moves to 0x200 to 0x280.
        data.mScratchWindowStart = data.mScratchWindowEnd;
        data.mScratchWindowEnd = data.mScratchPointer;
    }
}

void ClMemoryArena1::setFrame(unsigned int index)
{
    if (checkFrameIndex(index))
    {
        sArena1Data.maFrameMarks[index] = sArena1Data.mLowMark;
    }
}

void ClMemoryArena1::rollbackFrame(unsigned int index)
{
    if (checkFrameIndex(index))
    {
        ClMemoryArena1Data& data = sArena1Data;
        if (data.mLowMark > data.maFrameMarks[index])
        {
            OSHostPoison(QzHeapPointer(data.maFrameMarks[index]), data.mLowMark - data.maFrameMarks[index]);
        }
        data.mLowMark = data.maFrameMarks[index];
        // Recomputed rather than added back, so permanent blocks taken since setFrame stay counted
        // as used.
        data.mFreeSize = data.mHighMark - data.mLowMark;
    }
}

int ClMemoryArena1::getFreeSize()
{
    return static_cast<int>(sArena1Data.mFreeSize);
}
