// String collections and tables: the first byte picks the format (even "STRI",
// odd "TBLB"), the rest is the asset, loaded from an inline wad and then read
// whole: every seed key looked up, the cells of a table on and inside its edges.
#include <algorithm>

#include "QzEngine/AssetRepository/ClStringCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClStringsAsset.h"
#include "QzEngine/Assets/ClTableAsset.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/StringsWriter.h"
#include "support/WadWriter.h"

namespace
{
const char* const scaKeys[] = {"MENU_OK", "XU_19_003", "XU_19_004", "MISSING"};

void setUp()
{
    QzFuzzStartAssets();
    QzStringRegistry::initialize(4);
}

// Cells around the table's edges and the first ones inside: a table may claim
// millions of columns over no rows, and reading them all is the target's doing.
constexpr int scCellsRead = 64;

void readTable(const ClTableAsset& table)
{
    const int rows = std::min(table.getRowCount(), scCellsRead);
    const int columns = std::min(table.getColumnCount(), scCellsRead);
    for (int row = -1; row <= rows; ++row)
    {
        for (int column = -1; column <= columns; ++column)
        {
            table.getType(row, column);
            table.getInteger(row, column);
            table.getFloat(row, column);
            if (const char* text = table.getString(row, column))
            {
                (void)QzMakeSymbol(text);
            }
        }
    }
}

void run(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return;
    }
    const bool table = (data[0] & 1) != 0;
    const std::vector<uint8_t> bytes(data + 1, data + size);
    QzFuzz::writeDiscFile("ww/Wads/Fuzz.wad",
                          QzFuzzWadAround(table ? "Table" : "Strings", bytes));
    if (QzAssetRepository::loadWad("Fuzz"))
    {
        InAsset* asset = QzAssetRepository::getAsset(QzMakeSymbol("asset"));
        if (const auto* strings = dynamic_cast<ClStringsAsset*>(asset))
        {
            for (const char* key : scaKeys)
            {
                if (const char* text = QzStringRegistry::get(QzMakeSymbol(key)))
                {
                    (void)QzMakeSymbol(text);
                }
                strings->getCollection()->findString(QzMakeSymbol(key));
            }
        }
        if (const auto* cells = dynamic_cast<ClTableAsset*>(asset))
        {
            readTable(*cells);
        }
    }
    QzAssetRepository::unloadWad("Fuzz");
}

std::vector<uint8_t> tagged(uint8_t kind, std::vector<uint8_t> bytes)
{
    bytes.insert(bytes.begin(), kind);
    return bytes;
}

std::vector<std::vector<uint8_t>> seeds()
{
    return {
        tagged(0, StringCollectionWriter(4).add("MENU_OK", "OK").add("XU_19_003", "Tarvo").write()),
        tagged(0, StringCollectionWriter(1).add("XU_19_004", "Saved").write()),
        tagged(1, TableWriter(2, 3).setString(0, 0, "a").setInteger(0, 1, 7).setFloat(1, 2, 0.5f).write()),
        tagged(1, TableWriter(0, 0).write()),
    };
}
} // namespace

TARVO_FUZZ_TARGET(TextTables, setUp, run, seeds)
