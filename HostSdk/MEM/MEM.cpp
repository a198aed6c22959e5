/*
 * Builds a bump heap inside a caller's block: the record goes at the first aligned address, and
 * each allocation moves one pointer towards the block's end. Allocating and asking for the
 * remaining size use the same two alignment helpers, so their answers agree. An allocator object
 * adds one step: it holds a function table, a heap and an alignment, and calls through the table
 * end in the same allocation code.
 */
#include "HostSdk/MEM/MEM.h"

#include <cstddef>
#include <new>

// Keeps mpStart <= mpCurrent <= mpEnd; the bytes from mpCurrent to mpEnd are free.
struct MEMFrmHeap
{
    uint8_t* mpStart; // first byte after this record
    uint8_t* mpEnd;
    uint8_t* mpCurrent;
    // The pointer the caller passed in, which lies below the record when alignment padding was
    // needed.
    void* mpBlock;
};

MEMHeapHandle MEMCreateFrmHeap(void* start, uint32_t size)
{
    if (!start)
    {
        return nullptr;
    }
    const uintptr_t begin = reinterpret_cast<uintptr_t>(start);
    // A block at 0x1003 with 8-byte alignment puts the record at 0x1008; the 5 padding bytes count
    // against size below.
    const uintptr_t record = (begin + alignof(MEMFrmHeap) - 1) & ~uintptr_t(alignof(MEMFrmHeap) - 1);
    if (record - begin + sizeof(MEMFrmHeap) > size)
    {
        return nullptr;
    }
    MEMFrmHeap* heap = new (reinterpret_cast<void*>(record)) MEMFrmHeap;
    heap->mpBlock = start;
    heap->mpStart = reinterpret_cast<uint8_t*>(record + sizeof(MEMFrmHeap));
    heap->mpEnd = static_cast<uint8_t*>(start) + size;
    heap->mpCurrent = heap->mpStart;
    return heap;
}

void* MEMDestroyFrmHeap(MEMHeapHandle heap)
{
    return heap ? heap->mpBlock : nullptr;
}

static uintptr_t alignUp(uintptr_t value, uint32_t alignment)
{
    // The cast comes before the complement, so the upper half of a 64-bit address is not masked
    // away.
    return (value + alignment - 1) & ~uintptr_t(alignment - 1);
}

// Gives 32 for -32, 4 for 0, and 0 for 12, which is no power of two and makes the callers refuse.
static uint32_t checkedAlignment(int32_t alignment)
{
    // Negative alignments take from the top on the console; the host heap only
    // grows upwards, the size of the alignment is what counts.
    uint32_t a = alignment < 0 ? uint32_t(-int64_t(alignment)) : uint32_t(alignment);
    if (a < 4)
    {
        a = 4;
    }
    return (a & (a - 1)) == 0 ? a : 0;
}

void* MEMAllocFromFrmHeapEx(MEMHeapHandle heap, uint32_t size, int32_t alignment)
{
    const uint32_t a = checkedAlignment(alignment);
    if (!heap || a == 0)
    {
        return nullptr;
    }
    const uintptr_t block = alignUp(reinterpret_cast<uintptr_t>(heap->mpCurrent), a);
    const uintptr_t end = reinterpret_cast<uintptr_t>(heap->mpEnd);
    // Comparing the remaining room, not block + size, keeps a huge size from wrapping past the
    // end.
    if (block > end || end - block < size)
    {
        return nullptr;
    }
    heap->mpCurrent = reinterpret_cast<uint8_t*>(block + size);
    return reinterpret_cast<void*>(block);
}

void MEMFreeAllToFrmHeap(MEMHeapHandle heap)
{
    if (heap)
    {
        heap->mpCurrent = heap->mpStart;
    }
}

uint32_t MEMGetAllocatableSizeForFrmHeapEx(MEMHeapHandle heap, int32_t alignment)
{
    const uint32_t a = checkedAlignment(alignment);
    if (!heap || a == 0)
    {
        return 0;
    }
    const uintptr_t block = alignUp(reinterpret_cast<uintptr_t>(heap->mpCurrent), a);
    const uintptr_t end = reinterpret_cast<uintptr_t>(heap->mpEnd);
    return block < end ? uint32_t(end - block) : 0;
}

static void* frmHeapAlloc(MEMAllocator* allocator, uint32_t size)
{
    return MEMAllocFromFrmHeapEx(static_cast<MEMHeapHandle>(allocator->mpHeap), size,
                                 static_cast<int32_t>(allocator->mHeapParam1));
}

// A frame heap frees only in bulk.
static void frmHeapFree(MEMAllocator*, void*)
{
}

static const MEMAllocatorFunc sFrmHeapFunc = {frmHeapAlloc, frmHeapFree};

void MEMInitAllocatorForFrmHeap(MEMAllocator* allocator, MEMHeapHandle heap, int32_t alignment)
{
    allocator->mpFunc = &sFrmHeapFunc;
    allocator->mpHeap = heap;
    allocator->mHeapParam1 = static_cast<uint32_t>(alignment);
    allocator->mHeapParam2 = 0;
}

void* MEMAllocFromAllocator(MEMAllocator* allocator, uint32_t size)
{
    return allocator && allocator->mpFunc ? allocator->mpFunc->mAlloc(allocator, size) : nullptr;
}

void MEMFreeToAllocator(MEMAllocator* allocator, void* block)
{
    if (allocator && allocator->mpFunc)
    {
        allocator->mpFunc->mFree(allocator, block);
    }
}
