#pragma once
#include <new>

#include "HostSdk/OS/OSHostPoison.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

// A manager's fixed pool of attributes, sized once per level from the main
// heap's current frame and linked through mpManagerNextAttribInPool. Attributes
// released with deferral go back only when the manager's process ends, so one
// released while its manager walks stays valid for the rest of the walk.
// Attributes in the pool are poisoned (their pool link is touched only here,
// with the attribute live), so one used after it went back is reported.
template <typename T> class ClAttributePool
{
public:
    explicit ClAttributePool(const char* name) : mpPoolName(name) {}

    void initializePool(int n)
    {
        mPoolSize = 0;
        mPoolUsed = 0;
        mMaxAllocated = 0;
        mpAttributePool = nullptr;
        mpPendingPool = nullptr;
        for (int i = 0; i < n; ++i)
        {
            void* memory = ClMemory::allocate(sizeof(T), 16);
            if (!memory)
            {
                ClDevConsole::printf("%s: {yWARNING}: memory for %d of %d attributes only\n", mpPoolName, i, n);
                break;
            }
            T* const a = new (memory) T();
            a->mpManagerNextAttribInPool = mpAttributePool;
            mpAttributePool = a;
            OSHostPoison(a, sizeof(T));
            ++mPoolSize;
        }
    }

    // Null when the pool is empty.
    T* allocateFromPool()
    {
        T* const a = mpAttributePool;
        if (!a)
        {
            return nullptr;
        }
        OSHostUnpoison(a, sizeof(T));
        mpAttributePool = a->mpManagerNextAttribInPool;
        if (++mPoolUsed > mMaxAllocated)
        {
            mMaxAllocated = mPoolUsed;
        }
        return new (a) T();
    }

    // A held attribute back in the pool at once, and forgotten; null does nothing.
    void releaseHeld(T*& a)
    {
        releaseToPool(a, false);
        a = nullptr;
    }
    // Deferred: back in the pool only at the end of the next process. Null
    // does nothing.
    void releaseToPool(T* a, bool deferred)
    {
        if (!a)
        {
            return;
        }
        if (deferred)
        {
            a->mpManagerNextAttribInPool = mpPendingPool;
            mpPendingPool = a;
            return;
        }
        a->mpManagerNextAttribInPool = mpAttributePool;
        mpAttributePool = a;
        OSHostPoison(a, sizeof(T));
        --mPoolUsed;
    }

    // The end of process: the deferred releases go back.
    void returnPendingToPool()
    {
        while (mpPendingPool)
        {
            T* const a = mpPendingPool;
            mpPendingPool = a->mpManagerNextAttribInPool;
            releaseToPool(a, false);
        }
    }

    const char* mpPoolName;
    unsigned int mPoolSize = 0;
    unsigned int mPoolUsed = 0;
    unsigned int mMaxAllocated = 0;
    T* mpAttributePool = nullptr;
    T* mpPendingPool = nullptr;
};
