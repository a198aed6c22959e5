/*
 * Draws a pickup and a placed item that share one white box prop, and reads a single pixel to tell
 * whether each is visible and in what colour. The fixture builds the room, a wad with the prop and
 * its asset map, and a PickupDB row that names the prop, then starts the pickup manager. Each test
 * changes an object's state, calls frame() and only then reads the pixel, because a change shows
 * no sooner than the next drawn frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameObjs/ClPickupManager.h"
#include "Tarvo/GameObjs/ClPickupObj.h"
#include "Tarvo/GameObjs/ClPlacedItemObj.h"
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
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before anything is built on it.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        startPaleGreenRoom();
        const std::vector<uint8_t> white = whiteImage();
        AssetMapWriter map;
        map.addCollection("Gem", "Prop", {{"drawdata", "gem"}});
        map.addName("GemMap").addName("AssetMap");
        addWad("Gem",
               WadWriter()
                   .add("gem", "Prop", PropWriter::box({-0.3f, -0.3f, -0.3f}, {0.3f, 0.3f, 0.3f}, white).write(), 32)
                   .add("GemMap", "AssetMap", map.write())
                   .writeInline());
        // A life span of -1 never runs out, and a hop height of 0 keeps the box at the drop point,
        // in line with the pixel the tests read.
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
            // destroyPickup takes the element off the list, so the head is read afresh each time
            // until none is left.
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
    // A pickup without a prop would leave the pixel black as well, so that is ruled out before the
    // hidden state is checked.
    ASSERT_TRUE(gem->mbHasProp);
    frame();
    EXPECT_EQ(pixel(320, 240), (std::array<int, 3>{0, 0, 0})) << "hidden until someone comes near";
    gem->show();
    frame();
    const auto seen = pixel(320, 240);
    // White multiplied by the floor's pale green leaves green almost full and brings red and blue
    // down to about half, 128.
    EXPECT_GT(seen[1], 200);
    EXPECT_NEAR(seen[0], 128, 12);
    EXPECT_NEAR(seen[2], 128, 12);
    gem->hide();
    frame();
    EXPECT_EQ(pixel(320, 240), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(ClPickupDrawTest, APlacedItemShowsItsPropWhileActive)
{
    ItemRow gem;
    gem.mId = 1;
    gem.mName = "Gem";
    gem.mPropAsset = "Gem";
    ItemRow bare;
    bare.mId = 2;
    bare.mName = "Bare";
    ASSERT_TRUE(loadDbImage("ItemDB", writeItemRows({gem, bare})));
    ClPlacedItemObj item;
    item.setPosition(ClVector3d(1.0f, 0.0f, 0.5f));
    item.setSectorIndex(0);
    item.initialize("Gem", 1.0f);
    ASSERT_NE(item.mpPropInstance, nullptr);
    // The radius reaches from the centre to a corner of the box: with half sizes of 0.3 that is
    // the root of 0.27, about 0.52.
    EXPECT_NEAR(item.mRadius, std::sqrt(3.0f * 0.09f), 1e-3f);
    frame();
    EXPECT_EQ(pixel(320, 240), (std::array<int, 3>{0, 0, 0})) << "inactive";
    item.activate();
    // initialize makes the prop instance, but the draw attribute exists only between activate and
    // deactivate.
    ASSERT_NE(item.mpDrawAttrib, nullptr);
    frame();
    const auto seen = pixel(320, 240);
    EXPECT_GT(seen[0], 200);
    EXPECT_GT(seen[1], 200);
    EXPECT_GT(seen[2], 200) << "untinted white";
    item.deactivate();
    EXPECT_EQ(item.mpDrawAttrib, nullptr);
    frame();
    EXPECT_EQ(pixel(320, 240), (std::array<int, 3>{0, 0, 0}));

    ClPlacedItemObj plain;
    // The "Bare" row names no prop, so activate has no reason to take a draw attribute.
    plain.initialize("Bare", 1.0f);
    plain.activate();
    EXPECT_EQ(plain.mpDrawAttrib, nullptr) << "nothing to draw";
    plain.deactivate();
    item.destroy();
    plain.destroy();
    ClDB::unload(QzMakeSymbol("ItemDB"));
}
} // namespace
