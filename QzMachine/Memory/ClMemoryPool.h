#pragma once
#include "HostSdk/OS/OSHostPoison.h"
#include "QzMachine/Dev/ClLinkedList.h"
#include "QzMachine/Memory/QzAddress.h"

// A fixed set of records handed out and given back through a free list threaded
// through their own list links; no allocation. T derives from ClListElement.
// Records in console memory are poisoned while free (their links are touched
// only here, with the record live), so a write past a record handed out or
// into one given back is reported.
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
            if (QzIsConsoleMemory(record, sizeof(T)))
            {
                OSHostUnpoison(record, sizeof(T));
            }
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
        if (QzIsConsoleMemory(record, sizeof(T)))
        {
            OSHostPoison(record, sizeof(T));
        }
    }

    bool isEmpty() const { return mpFree == nullptr; }

private:
    T* mpFree = nullptr;
};
