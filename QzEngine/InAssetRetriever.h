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

class ClAnimationAsset;
class ClControlMapAsset;
class ClFontAsset;
class ClModelAsset;
class ClTextureAsset;
class InMemoryAllocator;

// The game's asset retriever, as far as the engine calls it. A name names an
// asset collection; the retriever takes the asset of the kind's fixed name in
// it. Every lookup is null for a missing collection or asset.
class InAssetRetriever
{
public:
    enum eTextureFormat
    {
        TEX_FMT_32 = 0, // 32-bit colour
        TEX_FMT_A8 = 1, // 8-bit alpha
    };

    virtual ~InAssetRetriever() = default;

    virtual ClTextureAsset* getTexture(SYMBOL name) = 0;
    ClTextureAsset* getTexture(const char* name) { return getTexture(symbolOf(name)); }
    // The font asset of the collection ("Small" for button prompts).
    virtual ClFontAsset* getFont(SYMBOL name) = 0;
    ClFontAsset* getFont(const char* name) { return getFont(symbolOf(name)); }
    virtual ClModelAsset* getModel(SYMBOL name) = 0;
    ClModelAsset* getModel(const char* name) { return getModel(symbolOf(name)); }
    virtual ClAnimationAsset* getAnimation(SYMBOL name) = 0;
    ClAnimationAsset* getAnimation(const char* name) { return getAnimation(symbolOf(name)); }
    virtual ClControlMapAsset* getControlMap(SYMBOL name) = 0;
    ClControlMapAsset* getControlMap(const char* name) { return getControlMap(symbolOf(name)); }

    // A blank texture to paint into; null without memory. The first argument
    // has no effect.
    virtual ClTextureAsset* createTextureAsset(int unused, unsigned short width, unsigned short height,
                                               eTextureFormat format) = 0;
    // The texture to draw for `texture`, or null; give it back with freeTexture.
    virtual ClTextureAsset* uncompressTexture(ClTextureAsset* texture, InMemoryAllocator* allocator) = 0;
    virtual void freeTexture(ClTextureAsset* texture, InMemoryAllocator* allocator) = 0;

    // The engine-wide retriever, installed by the game; null until then.
    static InAssetRetriever* smpRetriever;

private:
    static SYMBOL symbolOf(const char* name) { return name ? QzMakeSymbol(name) : SYMBOL_NULL; }
};
