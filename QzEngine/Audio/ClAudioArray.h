#pragma once
#include <cstdint>
#include <new>

#include "QzMachine/Memory/ClMemory.h"

// The audio machine's fixed pools. The first live-count entries of the list
// are the live records; freeing swaps a record with the last live one, so
// allocation and freeing take constant time and live records stay packed.
// T has an `int mPoolIndex` (its place in the list).
template <typename T> class ClAudioArray
{
public:
    using AllocateFn = void* (*)(unsigned int size, unsigned int alignment);

    bool initialize(AllocateFn allocate, int capacity)
    {
        mCapacity = 0;
        mppList = static_cast<T**>(allocate(sizeof(T*) * unsigned(capacity), 16));
        mpRecords = static_cast<T*>(allocate(sizeof(T) * unsigned(capacity), 16));
        if (!mppList || !mpRecords)
        {
            return false;
        }
        for (int i = 0; i < capacity; ++i)
        {
            new (&mpRecords[i]) T();
        }
        mCapacity = capacity;
        reset();
        return true;
    }

    void reset()
    {
        for (int i = 0; i < mCapacity; ++i)
        {
            mppList[i] = &mpRecords[i];
            mpRecords[i].mPoolIndex = i;
        }
        mLiveCount = 0;
        mFreeCount = mCapacity;
    }

    T* allocate()
    {
        if (mFreeCount <= 0)
        {
            return nullptr;
        }
        --mFreeCount;
        return mppList[mLiveCount++];
    }

    // A record that is not live is left alone.
    void free(T* record)
    {
        if (!isLive(record))
        {
            return;
        }
        const int index = record->mPoolIndex;
        const int last = mLiveCount - 1;
        T* lastRecord = mppList[last];
        mppList[index] = lastRecord;
        lastRecord->mPoolIndex = index;
        mppList[last] = record;
        record->mPoolIndex = last;
        --mLiveCount;
        ++mFreeCount;
    }

    bool isLive(const T* record) const
    {
        return record && record >= mpRecords && record < mpRecords + mCapacity && record->mPoolIndex >= 0 &&
               record->mPoolIndex < mLiveCount && mppList[record->mPoolIndex] == record;
    }

    int getCount() const { return mLiveCount; }
    int getCapacity() const { return mCapacity; }
    T* get(int i) const { return i >= 0 && i < mLiveCount ? mppList[i] : nullptr; }
    // The record at a fixed place in the record array (not the live list).
    T* record(int i) const { return i >= 0 && i < mCapacity ? &mpRecords[i] : nullptr; }
    int recordIndex(const T* record) const { return int(record - mpRecords); }
    // The record at a fixed place when it is live, else null: isLive without
    // its pointer checks, which a place in the array already meets.
    T* liveRecord(int i) const
    {
        if (uint32_t(i) >= uint32_t(mCapacity))
        {
            return nullptr;
        }
        T* r = &mpRecords[i];
        const int at = r->mPoolIndex;
        return uint32_t(at) < uint32_t(mLiveCount) && mppList[at] == r ? r : nullptr;
    }

private:
    int mCapacity = 0;
    int mLiveCount = 0;
    int mFreeCount = 0;
    T** mppList = nullptr;
    T* mpRecords = nullptr;
};
