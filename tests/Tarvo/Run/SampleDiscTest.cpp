#include <gtest/gtest.h>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "support/MachineFixtures.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using SampleDiscTest = DiscTest;

// The common wad holds the game's tables beside the engine's assets: it loads
// with the game's asset types registered.
TEST_F(SampleDiscTest, CommonWadLoads)
{
    ASSERT_TRUE(QzWriteSampleDisc(mDisc.root()));
    QzAssetRepository::setLocales("ww");
    QzStringRegistry::initialize(4);
    EXPECT_TRUE(QzAssetRepository::loadWad("Common"));
    EXPECT_STREQ(QzAssetRepository::resolveHash(QzMakeSymbol("CommonMap")), "CommonMap");
    const auto* loading = dynamic_cast<ClTextureAssetWii*>(QzAssetRepository::getAsset(QzMakeSymbol("LoadingScreen")));
    ASSERT_NE(loading, nullptr);
    EXPECT_STREQ(loading->getImage()->mpFilename.get(), "LoadingLeaf");
    EXPECT_STREQ(QzStringRegistry::get(QzMakeSymbol("XU_19_003")), "Tarvo");
    // The arena's row: multiplayer, out of the level list.
    const ClLevelRecord* arena = ClLevelDB::instance().getLevel("MGArena1");
    ASSERT_NE(arena, nullptr);
    EXPECT_STREQ(arena->getFilename(), "MGArena1");
    EXPECT_TRUE(arena->getIsMultiplayer());
    EXPECT_FALSE(arena->getVisible());
    EXPECT_STREQ(arena->getWidgetString(0), "BookWidget:book");
    EXPECT_FALSE(ClLevelDB::instance().getLevel(QzSampleStoryLevel)->getIsMultiplayer());
    EXPECT_TRUE(QzAssetRepository::unloadWad("Common"));
}
} // namespace
