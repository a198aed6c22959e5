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

class WadFontRetriever final : public InAssetRetriever
{
public:
    using InAssetRetriever::getFont;
    ClFontAsset* getFont(SYMBOL name) override
    {
        const ClAssetCollection* collection = QzAssetRepository::getAssetCollection(name);
        return collection ? collection->getAsset<ClFontAsset>("font") : nullptr;
    }
};
