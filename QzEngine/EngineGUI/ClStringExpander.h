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
// code point at a time. The text's markup (style pushes, button descriptions,
// markers, named glyphs) joins with the text markup work: until then every
// code point reads as itself.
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
    ClUtf8Ptr mText;
    // Inserted text being read (null outside one).
    ClUtf8Ptr mInsertion;
};
