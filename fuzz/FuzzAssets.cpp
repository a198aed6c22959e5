#include "fuzz/FuzzAssets.h"

#include <string>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "fuzz/FuzzTarget.h"

const char* const scaFuzzAssetNames[5] = {"hero", "map", "Heroes", "lead", "asset"};
const char* const scFuzzListedFile = "Data/Fuzz.txt";

namespace
{
const char* const scaSuffixes[] = {".zwd", ".wad", ".lst"};
const char* const scListedText = "Remote [ \"Wii Remote\" ] = { Signals [ \"Main\" ] = { Jump = Remote:A } }";

void askEverything()
{
    for (const char* name : scaFuzzAssetNames)
    {
        QzAssetRepository::getName(QzAssetRepository::getAsset(QzMakeSymbol(name)));
    }
    const unsigned int count = QzAssetRepository::getAssetCollectionCount();
    for (unsigned int i = 0; i < count; ++i)
    {
        const SYMBOL name = QzAssetRepository::getAssetCollectionName(i);
        QzAssetRepository::resolveHash(name);
        const ClAssetCollection* collection = QzAssetRepository::getAssetCollection(name);
        if (!collection)
        {
            continue;
        }
        const uint32_t items = collection->mItems.getCount();
        for (uint32_t j = 0; j < items; ++j)
        {
            const SYMBOL item = static_cast<SYMBOL>(collection->mItems.getRecords()[j].mKey.get());
            QzAssetRepository::resolveHash(item);
            collection->findAsset(item);
        }
    }
}
} // namespace

void QzFuzzStartAssets()
{
    QzFuzz::startFileLayer();
    QzAssetRepository::setLocales("ww");
    // Control map texts end with their terminator.
    const std::string text = std::string(scListedText) + '\0';
    QzFuzz::writeDiscFile(std::string("ww/") + scFuzzListedFile, QzFuzzBytes(text));
}

void QzFuzzLoadWad(const char* suffix, const std::vector<uint8_t>& file)
{
    for (const char* other : scaSuffixes)
    {
        QzFuzz::removeDiscFile(std::string("ww/Wads/Fuzz") + other);
    }
    QzFuzz::writeDiscFile(std::string("ww/Wads/Fuzz") + suffix, file);
    if (QzAssetRepository::loadWad("Fuzz"))
    {
        askEverything();
    }
    QzAssetRepository::unloadWad("Fuzz");
}
