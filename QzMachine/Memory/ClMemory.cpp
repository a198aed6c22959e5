/*
 * Runs a bump heap over the MEM2 arena: ordinary blocks grow up from the bottom, permanent blocks
 * grow down from the top, and one free count covers the gap between. allocate asks a custom
 * allocator if one is set, else the topmost temporary heap or the main heap, and turns to
 * development memory when that heap is too small. Memory comes back by moving a mark, which drops
 * everything handed out beyond it. initialize must run first, since it sets all marks. The poison
 * calls follow the marks, so that touching free memory can be noticed.
 */
#include "QzMachine/Memory/ClMemory.h"

#include "HostSdk/OS/OSHostPoison.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMachine/Memory/ClQuorvelMemoryAllocator.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMachine/Memory/QzAlign.h"
#include "QzMachine/Memory/QzHeapAddress.h"
#include "QzMath/QzBE.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr uint32_t scDevMemorySize = 0x4000000; // 64 MB
// Every development block is followed by this many extra bytes, which count against the free size.
constexpr uint32_t scDevTrailerSize = 16;

// The free count stays in the owner's variable and is changed through mpFreeSize; only the mark is
// kept here.
struct ClTempHeap
{
    uint32_t mStart;
    uint32_t mCurrent;
    uint32_t mFreeSizeAtPush;
    unsigned int* mpFreeSize;
    const char* mpName;
};

// A start of 0 means that there is no development memory. Reset and rollback work out the free
// size from mResetEnd.
struct ClDevMemoryData
{
    uint32_t mStart;
    uint32_t mEnd;
    uint32_t mCurrent;
    uint32_t mResetEnd;
    uint32_t mFreeSize;
};

// Marks are console addresses; sizes are unsigned 32-bit.
struct ClMemoryData
{
    uint32_t mArenaLo;
    uint32_t mHeapStart;
    uint32_t mCurrent;
    uint32_t mHeapSize;
    uint32_t mFreeSize;
    // Falls as permanent blocks are taken. mPermanentBytes is the distance it has fallen, which
    // reset subtracts so that permanent memory is not given out again.
    uint32_t mPermanentTop;
    uint32_t mPermanentBytes;
    ClTempHeap maTempHeaps[ClMemory::scTempHeapCount];
    uint32_t mTempHeapCount;
    ClMemory::ClCustomAlloc* mpCustomAlloc;
    uint8_t mbLocked;
    uint8_t mbPermanentLocked;
    uint32_t maFrameMarks[ClMemory::scFrameCount];
    uint32_t maDevFrameMarks[ClMemory::scFrameCount];
    ClDevMemoryData mDev;
    uint32_t mRollover;
};
ClMemoryData sMemoryData;
// Goes up when the heap is set up anew or permanent memory is given back, so whoever caches a
// pointer can tell that it no longer holds.
unsigned int sGeneration = 0;

ClQuorvelMemoryAllocator sAllocator;
ClQuorvelPermanentMemoryAllocator sPermanentAllocator;

// Sizes are worked out in 64 bits so that a huge request cannot wrap into a small one.
uint64_t roundTo16(unsigned int size)
{
    // 20 becomes 32 and 0 stays 0; 0xFFFFFFF8 becomes 0x100000000, which no 32-bit free count can
    // meet.
    return (uint64_t(size) + 15) & ~uint64_t(15);
}

uint32_t paddingFor(uint32_t mark, uint64_t alignment)
{
    // The remainder also works for alignments that are no power of two, but 0 must be replaced
    // before the call. Mark 0x1010 with alignment 0x40 leaves 0x10, so the padding is 0x30.
    const uint64_t rest = mark % alignment;
    return rest ? static_cast<uint32_t>(alignment - rest) : 0;
}

void* devAllocate(unsigned int size, uint64_t alignment)
{
    ClDevMemoryData& dev = sMemoryData.mDev;
    if (!dev.mStart)
    {
        return nullptr;
    }
    const uint64_t rounded = roundTo16(size);
    const uint32_t padding = paddingFor(dev.mCurrent, alignment);
    // Block, padding and trailer must fit together; otherwise null is returned before any mark has
    // moved.
    if (rounded + padding + scDevTrailerSize > dev.mFreeSize)
    {
        return nullptr;
    }
    dev.mCurrent += padding;
    const uint32_t block = dev.mCurrent;
    dev.mCurrent += static_cast<uint32_t>(rounded);
    QzBE<uint32_t> word;
    // The stored number leaves out the trailer itself: 20 bytes without padding store 32, while
    // the mark moves by 48.
    word.set(static_cast<uint32_t>(rounded + padding));
    // The trailer is bookkeeping: it stays poisoned, a guard behind the block.
    void* trailer = QzHeapPointer(dev.mCurrent);
    OSHostUnpoison(trailer, sizeof(word));
    std::memcpy(trailer, &word, sizeof(word));
    OSHostPoison(trailer, scDevTrailerSize);
    dev.mCurrent += scDevTrailerSize;
    dev.mFreeSize -= static_cast<uint32_t>(rounded + padding + scDevTrailerSize);
    // Live are the bytes asked for; the padding and the rounding stay poisoned.
    OSHostUnpoison(QzHeapPointer(block), size);
    return QzHeapPointer(block);
}

// Moves the main heap's mark down to give memory back or up to take it. Mark and free count change
// by opposite amounts, so their sum stays the same; a refused move changes neither.
void changeTo(uint32_t address)
{
    ClMemoryData& data = sMemoryData;
    // The distance is a multiple of 16 taken in 32 bits; a negative one takes memory.
    const int32_t distance = static_cast<int32_t>((data.mCurrent - address) & ~15u);
    // The masking rounds towards taking more, so the mark never ends below the requested address:
    // from 0x1048 to 0x1010 the distance 0x38 becomes 0x30 and the mark stops at 0x1018.
    if (distance > 0 && uint32_t(distance) > data.mCurrent - data.mHeapStart)
    {
        ClDevConsole::printf("ClMemory: {rERROR}: change refused: the mark would go %u bytes below the heap start\n",
                             uint32_t(distance) - (data.mCurrent - data.mHeapStart));
        return;
    }
    // Negated in 64 bits because the lowest 32-bit value has no positive counterpart.
    if (distance < 0 && uint32_t(-int64_t(distance)) > data.mFreeSize)
    {
        ClDevConsole::printf("ClMemory: {rERROR}: change refused: taking %u bytes with only %u free\n",
                             uint32_t(-int64_t(distance)), data.mFreeSize);
        return;
    }
    const uint32_t before = data.mCurrent;
    // A negative distance wraps as unsigned, so with -32 the mark rises by 32 and the free count
    // falls by 32.
    data.mCurrent -= uint32_t(distance);
    data.mFreeSize += uint32_t(distance);
    // What is given back may no longer be touched; what is taken is live.
    if (distance > 0)
    {
        OSHostPoison(QzHeapPointer(data.mCurrent), uint32_t(distance));
    }
    else if (distance < 0)
    {
        OSHostUnpoison(QzHeapPointer(before), data.mCurrent - before);
    }
}

// What development memory gives back, from `from` up to its mark, may no longer be touched.
void devGiveBack(uint32_t from)
{
    ClDevMemoryData& dev = sMemoryData.mDev;
    if (dev.mStart && from < dev.mCurrent)
    {
        OSHostPoison(QzHeapPointer(from), dev.mCurrent - from);
    }
}

bool checkFrameIndex(unsigned int index, const char* operation)
{
    if (index < ClMemory::scFrameCount)
    {
        return true;
    }
    ClDevConsole::printf("ClMemory: {rERROR}: %s(%u) refused: frames are 0 to %u\n", operation, index,
                         ClMemory::scFrameCount - 1);
    return false;
}
} // namespace

bool ClMemory::initialize()
{
    ClMemoryData& data = sMemoryData;
    const OSHostRegion mem2 = OSHostGetMEM2Region();
    const uint32_t lo = QzHeapAddress(mem2, OSGetMEM2ArenaLo());
    const uint32_t hi = QzHeapAddress(mem2, OSGetMEM2ArenaHi());
    // Refuses before anything is changed, so a failed call leaves the earlier heap data as it was.
    if (!lo || hi < lo)
    {
        return false;
    }
    const uint32_t arenaSize = hi - lo;
    data.mArenaLo = lo;
    data.mHeapStart = QzAlign(lo, 32);
    // The 32 bytes taken off cover what aligning the start can cost, so the free count does not
    // promise more than the gap holds.
    data.mHeapSize = arenaSize > 32 ? arenaSize - 32 : 0;
    data.mPermanentTop = hi;
    data.mPermanentBytes = 0;
    ClDevConsole::printf("ClMemory: Heap is {g%dK}\n", int(arenaSize / 1024));
    ++sGeneration;

    // The last heap's development memory is no more.
    data.mDev = {};
    reset();

    std::memset(data.maTempHeaps, 0, sizeof(data.maTempHeaps));
    data.mTempHeapCount = 0;
    data.mpCustomAlloc = nullptr;
    data.mbLocked = 0;
    // Must be cleared before development memory is taken below, because permanentAllocate answers
    // null while it is set.
    data.mbPermanentLocked = 0;
    data.mRollover = 0;

    data.mDev = {};
    if (data.mFreeSize > scDevMemorySize)
    {
        ClDevConsole::printf("64MB allocated to devMemory\n");
        // Taken as a permanent block, so a later reset of the heap does not hand its space to
        // ordinary blocks.
        const uint32_t start = QzHeapAddress(mem2, permanentAllocate(scDevMemorySize, 16));
        data.mDev.mStart = start;
        data.mDev.mEnd = start + scDevMemorySize;
        data.mDev.mFreeSize = scDevMemorySize;
        // Free until it is handed out.
        OSHostPoison(QzHeapPointer(start), scDevMemorySize);
    }
    else
    {
        ClDevConsole::printf("No development memory detected\n");
    }
    data.mDev.mCurrent = data.mDev.mStart;
    data.mDev.mResetEnd = data.mDev.mEnd;

    // A frame rolled back before it was ever set returns to the empty heap.
    for (unsigned int i = 0; i < scFrameCount; ++i)
    {
        data.maFrameMarks[i] = data.mHeapStart;
        data.maDevFrameMarks[i] = data.mDev.mStart;
    }
    return true;
}

// Drops all ordinary and development blocks and lifts the heap lock. Permanent blocks, pushed
// temporary heaps and a custom allocator stay in place.
bool ClMemory::reset()
{
    ClMemoryData& data = sMemoryData;
    ClDevConsole::printf("ClMemory: {vHeap reset}\n");
    data.mCurrent = data.mHeapStart;
    data.mFreeSize = data.mHeapSize - data.mPermanentBytes;
    if (data.mDev.mStart)
    {
        OSHostPoison(QzHeapPointer(data.mDev.mStart), data.mDev.mResetEnd - data.mDev.mStart);
    }
    data.mDev.mCurrent = data.mDev.mStart;
    data.mDev.mFreeSize = data.mDev.mResetEnd - data.mDev.mStart;
    // The free space between the bump mark and the permanent blocks.
    OSHostPoison(QzHeapPointer(data.mCurrent), data.mPermanentTop - data.mCurrent);
    ClMemoryArena1::reset();
    unlock();
    return true;
}

void* ClMemory::allocate(unsigned int size, unsigned int alignment)
{
    ClMemoryData& data = sMemoryData;
    // A custom allocator takes over completely: neither the lock nor the counts below apply to it.
    if (data.mpCustomAlloc)
    {
        return data.mpCustomAlloc->allocate(size, alignment);
    }
    if (alignment == 0)
    {
        alignment = 1;
    }
    const uint64_t rounded = roundTo16(size);

    uint32_t* mark = &data.mCurrent;
    unsigned int* freeSize = &data.mFreeSize;
    // Only the topmost temporary heap is tried, not those beneath it. The lock is looked at only
    // when none is pushed, so a temporary heap still serves requests while the main heap is
    // locked.
    if (data.mTempHeapCount > 0)
    {
        ClTempHeap& top = data.maTempHeaps[data.mTempHeapCount - 1];
        mark = &top.mCurrent;
        freeSize = top.mpFreeSize;
    }
    else if (data.mbLocked)
    {
        return nullptr;
    }

    // The padding goes in front of the block. For 20 bytes at mark 0x1010 with alignment 0x40,
    // need is 0x30 + 0x20 = 0x50, the mark becomes 0x1060 and the block starts at 0x1040.
    const uint64_t need = rounded + paddingFor(*mark, alignment);
    if (*freeSize >= need)
    {
        // After the first request that did not fit, those that do fit are added as well, until the
        // count is set back to 0.
        if (data.mRollover != 0)
        {
            data.mRollover += static_cast<uint32_t>(need);
        }
        *mark += static_cast<uint32_t>(need);
        *freeSize -= static_cast<uint32_t>(need);
        // The block is live; its rounding to 16 bytes stays poisoned as a guard.
        uint8_t* block = static_cast<uint8_t*>(QzHeapPointer(*mark - static_cast<uint32_t>(rounded)));
        OSHostUnpoison(block, size);
        return block;
    }

    // Only the missing part is added: a need of 0x50 with 0x30 free adds 0x20. This happens even
    // if development memory then refuses the request too.
    data.mRollover += static_cast<uint32_t>(need - *freeSize);
    uint64_t devAlignment = alignment < 16 ? 16 : alignment;
    // Development blocks get a power of two of at least 16: 8 becomes 16 and 48 becomes 64. The
    // 64-bit type lets the shift pass 0x80000000 without becoming 0, which would keep the loop
    // from ending.
    if ((devAlignment & (devAlignment - 1)) != 0)
    {
        uint64_t power = 32;
        while (power < devAlignment)
        {
            power <<= 1;
        }
        devAlignment = power;
    }
    return devAllocate(size, devAlignment);
}

void* ClMemory::permanentAllocate(unsigned int size, unsigned int alignment)
{
    ClMemoryData& data = sMemoryData;
    // A size above the top would make the subtraction below wrap to a high address.
    if (data.mbPermanentLocked || size > data.mPermanentTop)
    {
        return nullptr;
    }
    if (alignment == 0)
    {
        alignment = 1;
    }
    // Rounding down leaves the spare bytes behind the block: top 0x2000, size 0x30 and alignment
    // 0x40 give 0x1FC0, so 0x40 bytes are taken.
    const uint32_t newTop = (data.mPermanentTop - size) / alignment * alignment;
    const uint32_t taken = data.mPermanentTop - newTop;
    if (taken > data.mFreeSize)
    {
        return nullptr;
    }
    data.mPermanentTop = newTop;
    data.mPermanentBytes += taken;
    data.mFreeSize -= taken;
    OSHostUnpoison(QzHeapPointer(newTop), size);
    return QzHeapPointer(newTop);
}

unsigned int ClMemory::hostGetGeneration()
{
    return sGeneration;
}

// A value kept from here can be passed to hostRollbackPermanent, which gives back the permanent
// blocks taken since.
unsigned int ClMemory::hostGetPermanentMark()
{
    return sMemoryData.mPermanentTop;
}

void ClMemory::hostRollbackPermanent(unsigned int mark)
{
    ClMemoryData& data = sMemoryData;
    // Only back up towards the top, never past what the heap started with.
    if (mark < data.mPermanentTop || mark - data.mPermanentTop > data.mPermanentBytes)
    {
        return;
    }
    const uint32_t given = mark - data.mPermanentTop;
    // With nothing to give back the generation stays the same, so cached pointers remain valid.
    if (given == 0)
    {
        return;
    }
    // What was cached in the memory given back (a game camera made on first
    // use, say) must be made again: to its owners this is memory cleared.
    ++sGeneration;
    OSHostPoison(QzHeapPointer(data.mPermanentTop), given);
    data.mPermanentTop = mark;
    data.mPermanentBytes -= given;
    data.mFreeSize += given;
}

// Stays in force through a reset; only initialize lifts it.
void ClMemory::permanentLock()
{
    sMemoryData.mbPermanentLocked = 1;
}

void ClMemory::setFrame(unsigned int index)
{
    if (!checkFrameIndex(index, "setFrame"))
    {
        return;
    }
    ClMemoryData& data = sMemoryData;
    data.maFrameMarks[index] = data.mCurrent;
    data.maDevFrameMarks[index] = data.mDev.mCurrent;
    // Frame 0 starts a new rollover count; setting other frames lets it run on.
    if (index == 0)
    {
        data.mRollover = 0;
    }
    ClMemoryArena1::setFrame(index);
}

void ClMemory::rollbackFrame(unsigned int index)
{
    if (!checkFrameIndex(index, "rollbackFrame"))
    {
        return;
    }
    ClMemoryData& data = sMemoryData;
    // The free count moves by the distance and is not restored from a saved number, so permanent
    // blocks taken since setFrame stay paid for.
    changeTo(data.maFrameMarks[index]);
    // Uses the current development mark as the end of the range, so it must come before the mark
    // is set back.
    devGiveBack(data.maDevFrameMarks[index]);
    data.mDev.mCurrent = data.maDevFrameMarks[index];
    data.mDev.mFreeSize = data.mDev.mResetEnd - data.mDev.mCurrent;
    ClMemoryArena1::rollbackFrame(index);
}

// Follows the same limits as a frame rollback but leaves development memory and arena 1 alone.
void ClMemory::change(void* p)
{
    changeTo(QzHeapAddress(p));
}

// Stops allocate on the main heap only; permanentAllocate and change do not look at this lock.
void ClMemory::lock()
{
    sMemoryData.mbLocked = 1;
    ClDevConsole::printf("ClMemory: Heap locked (memory left: {v%d})\n", getFreeSize());
    ClDevConsole::printf("ClMemory: (Arena 1 memory left: {v%d})\n", ClMemoryArena1::getFreeSize());
}

void ClMemory::unlock()
{
    sMemoryData.mbLocked = 0;
    ClDevConsole::printf("ClMemory: Heap unlocked (memory left: {v%d})\n", getFreeSize());
    ClDevConsole::printf("ClMemory: (Arena 1 memory left: {v%d})\n", ClMemoryArena1::getFreeSize());
}

// Makes the caller's region the source for allocate until it is popped. The variable behind
// freeSize holds the region's size on entry and is counted down with each block, so it must stay
// valid until then.
void ClMemory::pushTempHeap(void* start, unsigned int* freeSize, const char* name)
{
    ClMemoryData& data = sMemoryData;
    if (data.mTempHeapCount >= scTempHeapCount)
    {
        ClDevConsole::printf("ClMemory: {rERROR}: temporary heap %s refused: %u are already pushed\n",
                             name ? name : "(unnamed)", scTempHeapCount);
        return;
    }
    const uint32_t address = QzHeapAddress(start);
    if (!address)
    {
        ClDevConsole::printf("ClMemory: {rERROR}: temporary heap %s refused: not in console memory\n",
                             name ? name : "(unnamed)");
        return;
    }
    data.maTempHeaps[data.mTempHeapCount] = {address, address, *freeSize, freeSize, name};
    ++data.mTempHeapCount;
    // The region is free until allocate hands it out; what is left when the
    // heap is popped stays so (its owner pushes it again to use it).
    if (QzIsConsoleMemory(start, *freeSize))
    {
        OSHostPoison(start, *freeSize);
    }
}

void ClMemory::popTempHeap()
{
    ClMemoryData& data = sMemoryData;
    if (data.mTempHeapCount == 0)
    {
        ClDevConsole::printf("ClMemory: {rERROR}: popTempHeap with no temporary heap pushed\n");
        return;
    }
    --data.mTempHeapCount;
    // The owner's free count is not put back; it keeps what was left at the pop.
    data.maTempHeaps[data.mTempHeapCount] = {};
}

// Null returns allocate to the heaps.
void ClMemory::setCustomAlloc(ClCustomAlloc* alloc)
{
    sMemoryData.mpCustomAlloc = alloc;
}

// Counts the main heap only, even while a temporary heap is pushed, and leaves out development
// memory.
int ClMemory::getFreeSize()
{
    return static_cast<int>(sMemoryData.mFreeSize);
}

int ClMemory::checkMemoryRollover()
{
    return static_cast<int>(sMemoryData.mRollover);
}

InMemoryAllocator* ClMemory::getAllocator()
{
    return &sAllocator;
}

InMemoryAllocator* ClMemory::getPermanentAllocator()
{
    return &sPermanentAllocator;
}
