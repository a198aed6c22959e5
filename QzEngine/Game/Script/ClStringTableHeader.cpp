/*
 * Makes the string table of a loaded script image searchable in place: verifyHeader tests the tag,
 * fixupPointers turns each text offset into an address, and lookups by id then binary-search the
 * sorted entries.
 */
#include "QzEngine/Game/Script/ClStringTableHeader.h"

#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/QzAddress.h"

bool ClStringTableHeader::verifyHeader() const
{
    return QzHasTag(maTag, "STR");
}

void ClStringTableHeader::fixupPointers(unsigned int base)
{
    ClStringTableEntry* const e = entries();
    for (uint32_t i = 0; i < mCount.get(); ++i)
    {
        // The sum replaces the offset it came from, so a second pass would add base twice.
        e[i].mpText = base + e[i].mpText.get();
    }
}

const char* ClStringTableHeader::getStringFromId(SYMBOL id) const
{
    const uint32_t count = mCount.get();
    // An empty table has to stop here, because count - 1 would wrap to 0xFFFFFFFF.
    return count ? binarySearch(id, 0, count - 1) : nullptr;
}

const char* ClStringTableHeader::binarySearch(SYMBOL id, unsigned int first, unsigned int last) const
{
    const ClStringTableEntry* const e = entries();
    const uint32_t key = id;
    while (first <= last)
    {
        if (first == last)
        {
            return e[first].mId.get() == key ? static_cast<const char*>(QzFromAddress(e[first].mpText.get())) : nullptr;
        }
        const unsigned int mid = first + (last - first) / 2;
        const uint32_t midId = e[mid].mId.get();
        if (midId == key)
        {
            return static_cast<const char*>(QzFromAddress(e[mid].mpText.get()));
        }
        if (key > midId)
        {
            first = mid + 1;
        }
        else
        {
            // mid rounds down and so lies below last, which means the range still shrinks. With
            // ids 10, 20, 30 and key 10, last goes from 2 to 1, then mid 0 matches.
            last = mid;
        }
    }
    return nullptr;
}
