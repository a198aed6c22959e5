#pragma once
#include <cstdint>

#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/ClSymbol.h"

// A table of {SYMBOL key, value} records sorted by key as unsigned numbers, laid
// out as in the data images: a big-endian count, then 8-byte records whose value
// is an image offset until relocated (or resolved) and a console address after.
template <typename T> struct ClSortedHashMap
{
    struct Record
    {
        QzBE<uint32_t> mKey;
        QzBEAddr<T> mpValue;
    };
    static_assert(sizeof(Record) == 8);

    QzBE<uint32_t> mCount;

    uint32_t getCount() const { return mCount.get(); }
    Record* getRecords() { return reinterpret_cast<Record*>(reinterpret_cast<uint8_t*>(this) + sizeof(*this)); }
    const Record* getRecords() const
    {
        return reinterpret_cast<const Record*>(reinterpret_cast<const uint8_t*>(this) + sizeof(*this));
    }

    // The record of `key`, or null.
    const Record* findRecord(SYMBOL key) const
    {
        const int32_t count = static_cast<int32_t>(getCount());
        if (count <= 0)
        {
            return nullptr;
        }
        const Record* records = getRecords();
        int32_t low = 0;
        int32_t high = count - 1;
        while (low < high)
        {
            const int32_t mid = (low + high) / 2;
            const uint32_t midKey = records[mid].mKey.get();
            if (key == midKey)
            {
                low = high = mid;
            }
            else if (key < midKey)
            {
                high = mid - 1;
            }
            else
            {
                low = mid + 1;
            }
        }
        return records[low].mKey.get() == key ? &records[low] : nullptr;
    }

    // The value of `key`, or null.
    T* find(SYMBOL key) const
    {
        const Record* record = findRecord(key);
        return record ? record->mpValue.get() : nullptr;
    }

    // The table at `offset` of an image fits with all its records. The count is
    // kept below 2^31 so that the signed search indices cannot wrap.
    static const ClSortedHashMap* check(const ClImageView& image, uint32_t offset)
    {
        const ClSortedHashMap* map = image.at<ClSortedHashMap>(offset);
        if (!map || map->getCount() > 0x7FFFFFFFu ||
            !image.containsArray(offset + sizeof(ClSortedHashMap), map->getCount(), sizeof(Record)))
        {
            return nullptr;
        }
        return map;
    }
};
static_assert(sizeof(ClSortedHashMap<char>) == 4);
