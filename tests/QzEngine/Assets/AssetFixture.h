#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/TestDisc.h"
#include "support/WadWriter.h"
#include "support/MachineFixtures.h"

// Loads one-asset wads from a test disc, as the game does.
class AssetFixture : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        QzAssetRepository::setLocales("ww");
    }
    void TearDown() override
    {
        QzAssetRepository::unloadWad(mWad.c_str());
        DiscTest::TearDown();
    }

    // Unloads the last wad and loads one holding `data` as the asset "asset" of
    // `type`; the asset, or null when it did not initialize (or the wad was refused).
    template <typename T> T* load(const std::string& type, const std::vector<uint8_t>& data)
    {
        if (!mWad.empty())
        {
            QzAssetRepository::unloadWad(mWad.c_str());
        }
        mWad = "Test" + std::to_string(mWadCount++);
        mDisc.addFile("ww/Wads/" + mWad + ".wad", WadWriter().add("asset", type, data, 32).writeInline());
        QzAssetRepository::loadWad(mWad.c_str());
        return dynamic_cast<T*>(QzAssetRepository::getAsset(QzMakeSymbol("asset")));
    }
    template <typename T> T* load(const std::string& type, const std::string& text)
    {
        return load<T>(type, std::vector<uint8_t>(text.begin(), text.end()));
    }

    std::string mWad;
    int mWadCount = 0;
};
