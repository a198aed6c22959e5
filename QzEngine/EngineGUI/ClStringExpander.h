#pragma once
#include <cstdint>

#include "QzMath/ClSymbol.h"
#include "QzMath/ClUtf8Ptr.h"

class ClInputController;

// Answers the text of a marker named in a string.
class InStringMarkerResolver
{
public:
    virtual ~InStringMarkerResolver() = default;
    virtual const char* getString(SYMBOL marker) const = 0;
};

// A position in a text that is being measured or drawn, read one displayable
// code point at a time. Code points U+E000..U+EFFF are markup: style pushes and
// pops (applied to the style stack as they are read), a controller's button
// description or a marker's text read in their place, a named glyph of the
// font; unknown markup reads as U+F3FF.
class ClStringExpander
{
public:
    struct Context
    {
        ClInputController* mpController = nullptr;
        const InStringMarkerResolver* mpMarkerResolver = nullptr;
    };

    ClStringExpander() = default;
    explicit ClStringExpander(ClUtf8Ptr text) : mText(text) {}

    // The next code point; 0 at the end of the text, where the position stays.
    uint32_t getCodepointAndIncrement(Context* context);
    // Reads one code point from a copy of this position put into `copy`.
    uint32_t getCodepoint(ClStringExpander& copy, Context* context) const;

    bool isNull() const { return mText.get() == nullptr; }
    const unsigned char* getText() const { return mText.get(); }

    bool operator==(const ClStringExpander& other) const
    {
        return mText.get() == other.mText.get() && mInsertion.get() == other.mInsertion.get();
    }
    bool operator!=(const ClStringExpander& other) const { return !(*this == other); }
    bool operator<(const ClStringExpander& other) const;
    bool operator>(const ClStringExpander& other) const { return *this != other && other < *this; }

private:
    // One half of a markup argument in its form: 0 the next code point's low
    // 16 bits, 1 0xFFFE, 2 0xFFFF, 3 0. False at the end of the text.
    bool readArgumentHalf(uint32_t form, uint32_t& half);

    ClUtf8Ptr mText;
    // Inserted text being read (null outside one).
    ClUtf8Ptr mInsertion;
};
