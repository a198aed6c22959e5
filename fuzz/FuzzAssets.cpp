/*
 * Wraps fuzz input in wads on the test disc, loads them through the asset repository and queries
 * what they registered. QzFuzzStartAssets has to run first, because it starts the file layer and
 * selects the locale whose folder begins the paths written here. QzFuzzLoadWad treats the input as
 * a whole wad file, while the other builders make it one asset inside a wad that WadWriter lays
 * out. The loaded wads share the name "Fuzz", so a new one takes the place of the last on disc.
 */
#include "fuzz/FuzzAssets.h"

#include <string>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "fuzz/FuzzTarget.h"
#include "support/WadWriter.h"

const char* const scaFuzzAssetNames[5] = {"hero", "map", "Heroes", "lead", "asset"};
const char* const scFuzzListedFile = "Data/Fuzz.txt";

namespace
{
const char* const scaSuffixes[] = {".zwd", ".wad", ".lst"};
const char* const scListedText = "Remote [ \"Wii Remote\" ] = { Signals [ \"Main\" ] = { Jump = Remote:A } }";

// The answers are dropped, since the lookups are the point: they walk the records the wad
// registered, and a wrong offset or count in them is only met when they are read.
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
    // loadWad is given no suffix, so a file left by an earlier input under another suffix could be
    // loaded in place of this one.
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

std::vector<uint8_t> QzFuzzWadAround(uint32_t type, const std::vector<uint8_t>& data, uint32_t alignment)
{
    // Data follow their records in key order: the neighbour's key sorts after the asset's.
    static const char* const scaNeighbours[] = {"neighbour", "neighbour1", "neighbour2", "neighbour3"};
    const char* neighbour = scaNeighbours[0];
    for (const char* name : scaNeighbours)
    {
        // The order is that of the symbol values, not of the text. If "asset" were 50, "neighbour"
        // 30 and "neighbour1" 70, the second name would be taken.
        if (QzMakeSymbol(name) > QzMakeSymbol("asset"))
        {
            neighbour = name;
            break;
        }
    }
    return WadWriter().add("asset", type, data, alignment).add(neighbour, "ControlMap", "Remote = { }").writeInline();
}

std::vector<uint8_t> QzFuzzWadAround(const char* type, const std::vector<uint8_t>& data, uint32_t alignment)
{
    return QzFuzzWadAround(QzMakeSymbol(type), data, alignment);
}

const ClAssetCollection* QzFuzzLoadCollection(const char* type, const char* item, const uint8_t* data, size_t size)
{
    WadWriter writer;
    AssetMapWriter map;
    writer.add("FuzzAsset", type, std::vector<uint8_t>(data, data + size));
    // The map entry ties the item name to "FuzzAsset", the name the input was added under above;
    // the two strings must match.
    map.addCollection("Fuzz", type, {{item, "FuzzAsset"}});
    writer.add("FuzzAssets", "AssetMap", map.write());
    QzFuzz::writeDiscFile("ww/Wads/Fuzz.wad", writer.writeInline());
    return QzAssetRepository::loadWad("Fuzz") ? QzAssetRepository::getAssetCollection("Fuzz") : nullptr;
}
