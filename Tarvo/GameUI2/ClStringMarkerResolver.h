#pragma once
#include <cstring>

#include "QzEngine/EngineGUI/ClStringExpander.h"
#include "QzMath/ClSymbol.h"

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
        size_t length = text ? std::strlen(text) : 0;
        if (length > Size - 1)
        {
            length = Size - 1;
            // Back off continuation bytes: the cut falls before a character's lead.
            while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            {
                --length;
            }
        }
        if (length)
        {
            std::memcpy(slot.maText, text, length);
        }
        slot.maText[length] = '\0';
    }

    Slot maSlots[Count];
};
