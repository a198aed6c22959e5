#pragma once
#include <cstring>

#include "QzEngine/EngineGUI/ClStringExpander.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/ClUtf8Ptr.h"

// Texts a displayed string splices in by marker: Count slots, each a marker
// and a text of at most Size bytes with its terminator.
template <unsigned int Count, unsigned int Size> class ClStringMarkerResolver : public InStringMarkerResolver
{
public:
    struct Slot
    {
        SYMBOL mMarker = SYMBOL_NULL;
        char maText[Size] = {};
    };

    const char* getString(SYMBOL marker) const override
    {
        for (const Slot& slot : maSlots)
        {
            if (slot.mMarker == marker && marker != SYMBOL_NULL)
            {
                return slot.maText;
            }
        }
        return nullptr;
    }

    // The text cut to the slot on a UTF-8 character boundary, never inside
    // a character; null empties it.
    static void copyText(Slot& slot, const char* text)
    {
        const unsigned int length = ClUtf8Ptr::getBoundedLength(text, Size - 1);
        if (length)
        {
            std::memcpy(slot.maText, text, length);
        }
        slot.maText[length] = '\0';
    }

    Slot maSlots[Count];
};
