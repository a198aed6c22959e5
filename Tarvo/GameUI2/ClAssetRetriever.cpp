#include "Tarvo/GameUI2/ClAssetRetriever.h"

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClFontAsset.h"

namespace
{
const SYMBOL scFont = QzMakeSymbol("font");
} // namespace

// Installed before the program starts, for the whole run.
ClAssetRetriever gAssetRetriever;

ClAssetRetriever::ClAssetRetriever()
{
    smpRetriever = this;
}

ClAssetRetriever::~ClAssetRetriever()
{
    if (smpRetriever == this)
    {
        smpRetriever = nullptr;
    }
}

ClFontAsset* ClAssetRetriever::getFont(SYMBOL name)
{
    const ClAssetCollection* collection = QzAssetRepository::getAssetCollection(name);
    return collection ? collection->getAsset<ClFontAsset>(scFont) : nullptr;
}
