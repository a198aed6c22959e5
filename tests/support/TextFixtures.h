#pragma once
// Text fixtures of the engine's layer: UTF-8 from code points, and a
// retriever that finds fonts as the game's does (the collection of the name,
// its Font asset "font").
#include <cstdint>
#include <string>
#include <vector>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClFontAsset.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMath/ClUtf8Ptr.h"

inline std::string QzUtf8(const std::vector<uint32_t>& codepoints)
{
    std::string out;
    for (uint32_t c : codepoints)
    {
        unsigned char bytes[4];
        const unsigned int n = ClUtf8Ptr::getUtf8Encoding(c, bytes, sizeof(bytes));
        out.append(reinterpret_cast<const char*>(bytes), n);
    }
    return out;
}

// A markup code point with its argument: each half in the form that holds
// it without a code point where there is one (a half in U+D800-U+DFFF has no
// UTF-8 form: the caller keeps clear of them).
inline std::vector<uint32_t> QzMarkup(uint32_t op, uint32_t argument)
{
    std::vector<uint32_t> out{0xE000 | op};
    const uint32_t halves[2] = {argument >> 16, argument & 0xFFFF};
    for (int i = 0; i < 2; ++i)
    {
        const uint32_t form = halves[i] == 0xFFFE ? 1 : halves[i] == 0xFFFF ? 2 : halves[i] == 0 ? 3 : 0;
        out[0] |= form << (8 + 2 * i);
        if (form == 0)
        {
            out.push_back(halves[i]);
        }
    }
    return out;
}

// Fonts from the loaded wads, as the game's retriever finds them; nothing else.
class WadFontRetriever final : public InAssetRetriever
{
public:
    using InAssetRetriever::getFont;
    ClFontAsset* getFont(SYMBOL name) override
    {
        const ClAssetCollection* collection = QzAssetRepository::getAssetCollection(name);
        return collection ? collection->getAsset<ClFontAsset>("font") : nullptr;
    }
    ClTextureAsset* getTexture(SYMBOL) override { return nullptr; }
    ClModelAsset* getModel(SYMBOL) override { return nullptr; }
    ClAnimationAsset* getAnimation(SYMBOL) override { return nullptr; }
    ClControlMapAsset* getControlMap(SYMBOL) override { return nullptr; }
    ClTextureAsset* createTextureAsset(int, unsigned short, unsigned short, eTextureFormat) override
    {
        return nullptr;
    }
    ClTextureAsset* uncompressTexture(ClTextureAsset* texture, InMemoryAllocator*) override { return texture; }
    void freeTexture(ClTextureAsset*, InMemoryAllocator*) override {}
};
