#pragma once
#include <cstdint>

#include "QzMath/ClSymbol.h"

// What button prompts ask of a font: the character of a named glyph, 0xF3FF when
// the font has none.
class InPromptFont
{
public:
    virtual uint32_t getCodepointFromName(SYMBOL name) const = 0;

protected:
    ~InPromptFont() = default;
};

// The game's asset retriever, as far as the engine calls it.
class InAssetRetriever
{
public:
    // The font of the given asset name ("Small" for button prompts), or null.
    virtual const InPromptFont* getFont(const char* name) = 0;

    // The engine-wide retriever, installed by the game; null until then.
    static InAssetRetriever* smpRetriever;

protected:
    ~InAssetRetriever() = default;
};
