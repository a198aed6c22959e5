#pragma once
#include <cstdint>

// The heap library's frame heap and allocator objects. A frame heap bumps
// through a caller's block; its record sits at the block's start, so the heap
// lives wherever the block does (console memory for the controller library).
// Single blocks are never given back: memory returns in bulk when the heap is
// freed or destroyed.

struct MEMFrmHeap;
typedef MEMFrmHeap* MEMHeapHandle;

struct MEMAllocator;
typedef void* (*MEMAllocatorAllocFunc)(MEMAllocator* allocator, uint32_t size);
typedef void (*MEMAllocatorFreeFunc)(MEMAllocator* allocator, void* block);

struct MEMAllocatorFunc
{
    MEMAllocatorAllocFunc mAlloc;
    MEMAllocatorFreeFunc mFree;
};

// An allocator hands out memory of one heap at one alignment.
struct MEMAllocator
{
    const MEMAllocatorFunc* mpFunc;
    void* mpHeap;
    uint32_t mHeapParam1; // the alignment
    uint32_t mHeapParam2;
};

// Null when the block cannot hold the heap's record.
MEMHeapHandle MEMCreateFrmHeap(void* start, uint32_t size);
// Returns the block the heap was made over.
void* MEMDestroyFrmHeap(MEMHeapHandle heap);
// A power-of-two alignment of 4 or more; null when the heap is full.
void* MEMAllocFromFrmHeapEx(MEMHeapHandle heap, uint32_t size, int32_t alignment);
// Gives back everything allocated from the heap.
void MEMFreeAllToFrmHeap(MEMHeapHandle heap);
uint32_t MEMGetAllocatableSizeForFrmHeapEx(MEMHeapHandle heap, int32_t alignment);

void MEMInitAllocatorForFrmHeap(MEMAllocator* allocator, MEMHeapHandle heap, int32_t alignment);
void* MEMAllocFromAllocator(MEMAllocator* allocator, uint32_t size);
void MEMFreeToAllocator(MEMAllocator* allocator, void* block);
