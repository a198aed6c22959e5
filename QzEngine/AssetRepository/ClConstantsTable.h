#pragma once
#include <cstdint>

#include "QzEngine/AssetRepository/ClSortedHashMap.h"

class InMemoryAllocator;

// Named integer constants parsed from a text written as an enumeration
// ("{ A, B = 5, // comment\n C, };"), found by the SYMBOL of their names.
class ClConstantsTable
{
public:
    // One constant: its value, then its name (the allocation holds it whole).
    struct ClEntry
    {
        int32_t mValue;
        char maName[1];
    };

    // Parses the `size` bytes of `text` (which need not be terminated); the map
    // and names come from `allocator`. False, with no table, when the block is
    // missing or an allocation fails.
    bool initialize(InMemoryAllocator* allocator, const char* text, uint32_t size);

    // The value of a name, or -1 when it is absent or the table failed.
    int32_t getId(SYMBOL name) const;
    // The name and key of the first entry in key order whose value is `id`.
    const char* getString(int32_t id) const;
    SYMBOL getSymbol(int32_t id) const;
    // The largest value, at least 0.
    int32_t getMaxId() const { return mMaxId; }

private:
    const ClSortedHashMap<ClEntry>::Record* findValue(int32_t id) const;

    ClSortedHashMap<ClEntry>* mpMap = nullptr;
    int32_t mMaxId = 0;
};
