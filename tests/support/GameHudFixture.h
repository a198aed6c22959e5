#pragma once
// The game's interface widgets over a fresh HUD: the heaps, the file layer, one
// wad of interface textures (each name a collection of one small image, as the
// game's retriever finds them) and strings, and a tick helper.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "Tarvo/GameUI2/ClAssetRetriever.h"
#include "Tarvo/DB/ClLorebookDataSource.h"
#include "Tarvo/GameUI2/ClBookManager.h"
#include "support/ImageWriter.h"
#include "support/MachineFixtures.h"
#include "support/StringsWriter.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

class GameHudTest : public DiscTest
{
protected:
    using Strings = std::vector<std::pair<std::string, std::string>>;

    void SetUp() override
    {
        DiscTest::SetUp();
        QzHudManagement::hostResetElements();
        ClBookManager::instance().hostReset();
        ClLorebookDataSource::instance().hostForgetListeners();
    }
    void TearDown() override
    {
        QzHudManagement::hostResetElements();
        ClBookManager::instance().hostReset();
        ClLorebookDataSource::instance().hostForgetListeners();
        for (unsigned int i = 0; i < ClAssetRetriever::scDictionarySize; ++i)
        {
            gAssetRetriever.hostDictionary()[i] = {};
        }
        if (mbLoaded)
        {
            QzAssetRepository::unloadWad("HudTest");
        }
        DiscTest::TearDown();
    }

    // Loaded before the widgets are made: they take their textures when built.
    void loadUi(const std::vector<std::string>& textures, const Strings& strings = {})
    {
        QzAssetRepository::setLocales("ww");
        QzStringRegistry::initialize(4);
        WadWriter writer;
        AssetMapWriter map;
        // Each name its own image, so a test can tell which one an element shows.
        for (const std::string& name : textures)
        {
            writer.add(name + "Pixel", "Image",
                       ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0xFFFFFFFF)).write(), 32);
            map.addCollection(name, "Image", {{"texture", name + "Pixel"}});
        }
        writer.add("HudAssets", "AssetMap", map.write());
        StringCollectionWriter lines(4);
        for (const auto& [id, text] : strings)
        {
            lines.add(id, text);
        }
        writer.add("HudLines", "Strings", lines.write(), 32);
        mDisc.addFile("ww/Wads/HudTest.wad", writer.writeInline());
        ASSERT_TRUE(QzAssetRepository::loadWad("HudTest"));
        mbLoaded = true;
    }

    // Frames until `done` holds (at most `limit`), the HUD ticked as the game ticks it.
    template <typename F> static int tickUntil(F done, int limit = 600, float dt = 1.0f / 60.0f)
    {
        int frames = 0;
        while (!done() && frames < limit)
        {
            QzHudManagement::tick(dt, dt);
            ++frames;
        }
        return frames;
    }

    bool mbLoaded = false;
};
