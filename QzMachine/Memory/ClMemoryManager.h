#pragma once

// A general-purpose heap with real free and reallocate, placed over a block its
// owner hands it (usually from the main heap), for objects whose lifetimes do
// not follow the memory frames.
class ClMemoryManager
{
public:
    struct Stats
    {
        int mBytesUsed;
        int mBytesFree;
    };

    ClMemoryManager() : mpInternalPool(nullptr), mInternalBytesUsed(0), mpBase(nullptr), mSize(0) {}

    // False when the block is too small for a heap.
    bool initialize(void* base, int size);
    void terminate();

    // Null when refused (or when not initialized).
    void* allocate(int size, int alignment);
    void free(void* block);
    void* reallocate(void* block, int size);
    // Bytes used by the owner's blocks (the heap's own bookkeeping left out) and bytes free.
    void getStats(Stats& stats);

private:
    void* mpInternalPool;
    int mInternalBytesUsed;
    void* mpBase;
    int mSize;
};
