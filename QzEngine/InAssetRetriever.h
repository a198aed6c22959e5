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

class ClFontAsset;

// The game's asset retriever, as far as the engine calls it. A name names an
// asset collection; the retriever takes the asset of the kind's fixed name in it.
class InAssetRetriever
{
public:
    // The font asset of the collection ("Small" for button prompts), or null.
    virtual ClFontAsset* getFont(SYMBOL name) = 0;
    ClFontAsset* getFont(const char* name) { return getFont(name ? QzMakeSymbol(name) : SYMBOL_NULL); }

    // The engine-wide retriever, installed by the game; null until then.
    static InAssetRetriever* smpRetriever;

protected:
    ~InAssetRetriever() = default;
};
