#include <gtest/gtest.h>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/Nav/ClNavManager.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"
#include "support/NavMeshWriter.h"
#include "support/WadWriter.h"

namespace
{
class ClAITest : public DiscTest
{
protected:
    void TearDown() override
    {
        ClNavManager::initialize();
        QzAssetRepository::unloadWad("AiLevel");
        DiscTest::TearDown();
    }

    void loadLevel(const std::vector<uint8_t>& nav)
    {
        AssetMapWriter map;
        map.addName("AiLevelMap").addName("AssetMap");
        map.addCollection("Level", "Level", {{"nav", "LevelNav"}});
        WadWriter wad;
        wad.add("LevelNav", "NavMesh", nav, 32);
        mDisc.addFile("ww/Wads/AiLevel.wad", wad.add("AiLevelMap", "AssetMap", map.write()).writeInline());
        QzAssetRepository::setLocales("ww");
        ASSERT_TRUE(QzAssetRepository::loadWad("AiLevel"));
    }
};

TEST_F(ClAITest, LevelNavMeshesLoadWithTheirCounts)
{
    loadLevel(NavMeshWriter::sampleLevel().write());
    ClAI::initialize();
    EXPECT_TRUE(ClNavManager::isLoaded());
    EXPECT_EQ(1, logCount("INFO: Nav Meshes loaded.  4 Meshes, 6 Intermesh, 72 Total Nav Triangles."));
}

TEST_F(ClAITest, ABadNavAssetLeavesTheManagerEmpty)
{
    std::vector<uint8_t> nav = NavMeshWriter::sampleLevel().write();
    nav.resize(nav.size() - 8);
    loadLevel(nav);
    ClAI::initialize();
    EXPECT_FALSE(ClNavManager::isLoaded());
    EXPECT_EQ(0, logCount("Nav Meshes loaded"));
    EXPECT_EQ(1, logCount("does not fit"));
}
} // namespace
