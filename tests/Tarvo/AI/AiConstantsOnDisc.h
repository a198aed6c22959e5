#pragma once
#include <gtest/gtest.h>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "support/AiConstantsWriter.h"
#include "support/TestDisc.h"
#include "support/WadWriter.h"

// The AI constants tables of a writer, in a wad with their collections on a
// test disc (the file layer must be running), bound as a level binds them.
class AiConstantsOnDisc
{
public:
    // Extra assets go into the same wad and map.
    void load(const AiConstantsWriter& constants, TestDisc& disc, WadWriter wad = WadWriter(),
              AssetMapWriter map = AssetMapWriter())
    {
        constants.addTo(wad, map);
        disc.addFile("ww/Wads/AiTables.wad", wad.add("AiTablesMap", "AssetMap", map.write()).writeInline());
        QzAssetRepository::setLocales("ww");
        ASSERT_TRUE(QzAssetRepository::loadWad("AiTables"));
        ClAiConstants::staticInitialize();
    }

    void unload()
    {
        ClAiConstants::staticTerminate();
        QzAssetRepository::unloadWad("AiTables");
    }
};
