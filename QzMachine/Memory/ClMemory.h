#pragma once

class InMemoryAllocator;

// The main heap (the MEM2 arena). Blocks are never freed one by one: a mark moves
// up and memory is given back in bulk by rolling back to one of six numbered
// frames. Blocks for the whole run come from the arena's top end. Temporary heaps
// and a custom allocator redirect `allocate` while they are active. On machines
// with more memory than the retail console, 64 MB of development memory catches
// what overflows the heap.
class ClMemory
{
public:
    static constexpr unsigned int scFrameCount = 6;
    static constexpr unsigned int scTempHeapCount = 8;

    // Takes over `allocate` while installed (the cinematic player's heap).
    class ClCustomAlloc
    {
    public:
        virtual void* allocate(unsigned int size, unsigned int alignment) = 0;

    protected:
        ~ClCustomAlloc() = default;
    };

    // False when the OS reports no MEM2 arena.
    static bool initialize();
    // Empties the bump region and the development memory, resets arena 1, unlocks.
    static bool reset();

    // Null when refused; nothing is logged.
    static void* allocate(unsigned int size, unsigned int alignment);
    static void* permanentAllocate(unsigned int size, unsigned int alignment);
    // From now on permanentAllocate refuses.
    static void permanentLock();
    // Host: the permanent region's low end, and a return to it that gives back
    // everything permanently allocated since, so a harness that runs thousands of
    // inputs in one process starts each from the same memory.
    static unsigned int hostGetPermanentMark();
    static void hostRollbackPermanent(unsigned int mark);
    // Host: counts initialize calls and permanent rollbacks, so a table taken
    // from permanent memory knows whether it belongs to the heap in use.
    static unsigned int hostGetGeneration();

    static void setFrame(unsigned int index);
    static void rollbackFrame(unsigned int index);
    // Moves the current mark to the lowest address at or above p that lies a
    // multiple of 16 bytes from it: down gives memory back, up takes it.
    static void change(void* p);

    // While locked, every allocation from the main heap fails (temporary heaps
    // and the custom allocator still serve).
    static void lock();
    static void unlock();

    // Makes the region at `start` the target of allocate; `freeSize` is the
    // owner's counter of the space left, kept up to date by allocate.
    static void pushTempHeap(void* start, unsigned int* freeSize, const char* name);
    static void popTempHeap();
    // Null removes it.
    static void setCustomAlloc(ClCustomAlloc* alloc);

    static int getFreeSize();
    // How far demand went past the heap since frame 0 was last set; 0 if it never did.
    static int checkMemoryRollover();

    static InMemoryAllocator* getAllocator();
    static InMemoryAllocator* getPermanentAllocator();

    static void fillFreeMemory() {}
};
