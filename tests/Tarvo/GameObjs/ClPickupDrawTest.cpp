#include <gtest/gtest.h>

#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameObjs/ClPickupManager.h"
#include "Tarvo/GameObjs/ClPickupObj.h"
#include "support/DbWriter.h"
#include "support/ImageWriter.h"
#include "support/ObjectDrawTest.h"
#include "support/PropWriter.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

namespace
{
// A room whose floor's vertex colour is a pale green and a pickup of a white
// box ("Gem"); the camera looks down +x at the point (1, 0, 0.5).
class ClPickupDrawTest : public ObjectDrawTest
{
protected:
    void SetUp() override
    {
        ObjectDrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        WorldWriter world = WorldWriter::chain(1);
        WorldChunkDesc chunk;
        WorldCollisionDesc floor{worldNodeId(0, 0), {}};
        const uint32_t green = 0xFF80FF80u;
        floor.mTriangles.push_back({{{{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}}}, 1, -1, {green, green, green}});
        floor.mTriangles.push_back({{{{-5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}}, 1, -1, {green, green, green}});
        chunk.mCollision = {floor};
        world.mSectors[0].mChunks = {0};
        world.mChunks = {chunk};
        startRoom(world);
        ClEngineLightProperties ambient;
        ambient.mType = ClEngineLightProperties::eTypeAmbient;
        ambient.mMinColor = ClVector3d(1.0f, 1.0f, 1.0f);
        ClDynamicLightManager::setAmbientProperties(ambient);
        const std::vector<uint8_t> white =
            ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0xFFFFFFFFu)).write();
        AssetMapWriter map;
        map.addCollection("Gem", "Prop", {{"drawdata", "gem"}});
        map.addName("GemMap").addName("AssetMap");
        addWad("Gem", WadWriter()
                          .add("gem", "Prop", PropWriter::box({-0.3f, -0.3f, -0.3f}, {0.3f, 0.3f, 0.3f}, white).write(), 32)
                          .add("GemMap", "AssetMap", map.write())
                          .writeInline());
        look(0.7853982f, ClVector3d(-2.0f, 0.0f, 0.5f), ClVector3d(1.0f, 0.0f, 0.5f));
        PickupRow gem{1, "GemDrop", 25, -1.0f, 1.5f, 0.0f, 30.0f, 0.0f};
        gem.mPropAsset = "Gem";
        ASSERT_TRUE(loadDbImage("PickupDB", writePickupRows({gem})));
        ClPickupManager::initialize();
        mDropper.setPosition(ClVector3d(1.0f, 0.0f, 0.5f));
    }
    void TearDown() override
    {
        if (!IsSkipped())
        {
            while (ClListElement* const first = ClPickupManager::smPickupList.getFirstElement())
            {
                ClPickupManager::destroyPickup(static_cast<ClPickupElement*>(first));
            }
            ClPickupManager::reset();
            ClDB::unload(QzMakeSymbol("PickupDB"));
        }
        ObjectDrawTest::TearDown();
    }

    ClAttributeObj mDropper;
};

TEST_F(ClPickupDrawTest, APickupIsDrawnOnlyWhileShownTintedByTheGroundUnderIt)
{
    ClPickupObj* const gem = ClPickupManager::createPickup(&mDropper, QzMakeSymbol("GemDrop"));
    ASSERT_NE(gem, nullptr);
    ASSERT_TRUE(gem->mbHasProp);
    frame();
    EXPECT_EQ(pixel(320, 240), (std::array<int, 3>{0, 0, 0})) << "hidden until someone comes near";
    gem->show();
    frame();
    const auto seen = pixel(320, 240);
    EXPECT_GT(seen[1], 200);
    EXPECT_NEAR(seen[0], 128, 12);
    EXPECT_NEAR(seen[2], 128, 12);
    gem->hide();
    frame();
    EXPECT_EQ(pixel(320, 240), (std::array<int, 3>{0, 0, 0}));
}
} // namespace
