#pragma once
#include <cstdint>

#include "QzMath/ClSymbol.h"
#include "QzMath/QzBE.h"

struct ClStringTableEntry
{
    QzBE<uint32_t> mId;
    QzBE<uint32_t> mpText;
};
static_assert(sizeof(ClStringTableEntry) == 8);

// The image's string table: entries sorted by id (unsigned), each naming a
// zero-terminated text.
struct ClStringTableHeader
{
    uint8_t maTag[4];
    QzBE<uint32_t> mCount;
    // mCount entries follow.

    bool verifyHeader() const;
    // base is the image's console address; the texts have been checked before.
    void fixupPointers(unsigned int base);
    // Null when the id is absent.
    const char* getStringFromId(SYMBOL id) const;
    const char* binarySearch(SYMBOL id, unsigned int first, unsigned int last) const;

    const ClStringTableEntry* entries() const { return reinterpret_cast<const ClStringTableEntry*>(this + 1); }
    ClStringTableEntry* entries() { return reinterpret_cast<ClStringTableEntry*>(this + 1); }
};
static_assert(sizeof(ClStringTableHeader) == 8);
