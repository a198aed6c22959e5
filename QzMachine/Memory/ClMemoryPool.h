#pragma once
#include "QzMachine/Dev/ClLinkedList.h"

// A fixed set of records handed out and given back through a free list threaded
// through their own list links; no allocation. T derives from ClListElement.
template <typename T> class ClMemoryPool
{
public:
    // The first record is handed out first.
    void initialize(T* records, int count)
    {
        mpFree = nullptr;
        for (int i = count - 1; i >= 0; --i)
        {
            give(&records[i]);
        }
    }

    // Null when every record is out.
    T* take()
    {
        T* record = mpFree;
        if (record)
        {
            mpFree = static_cast<T*>(record->mpNext);
            record->mpNext = nullptr;
        }
        return record;
    }

    void give(T* record)
    {
        record->mpPrevious = nullptr;
        record->mOnList = 0;
        record->mpNext = mpFree;
        mpFree = record;
    }

    bool isEmpty() const { return mpFree == nullptr; }

private:
    T* mpFree = nullptr;
};
