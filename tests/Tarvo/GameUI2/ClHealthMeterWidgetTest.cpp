/*
 * Runs a health meter through the HUD tick and compares its leaves, vine and colours with the
 * health of a player's character. The fixture ties the parts together: the character goes to
 * player 1, the player to the meter, and the meter into the HUD under the name "mainplayer". A
 * test then changes the health numbers and lets frames pass, since the meter reads them when it is
 * ticked. The last test goes through the level hook instead, which finds the meters by their
 * names.
 */
#include "Tarvo/GameUI2/Widgets/ClHealthMeterWidget.h"

#include <gtest/gtest.h>

#include <memory>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/ClHudManager.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameUI2/QzGameHudControl.h"
#include "support/GameHudFixture.h"

namespace
{
using Hud = QzHudManagement;
using Meter = ClHealthMeterWidget;
constexpr float scFrame = 1.0f / 60.0f;

bool sameColour(const ClColor& a, const ClColor& b)
{
    return a.mColor == b.mColor;
}

class ClHealthMeterWidgetTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        loadUi({"H_Leaf", "H_Vine"});
        QzPlayerManagement::hostReset();
        // Two players, because the level test also expects one for the second meter. Player
        // numbers start at 1.
        QzPlayerManagement::initialize(2);
        mHero.mUniqueID = 7;
        ClPlayer* player = QzPlayerManagement::findPlayer(1u);
        player->setHuman(true);
        player->setCharacter(mHero.getEngineCharacter());
        mpMeter = std::make_unique<Meter>();
        mpMeter->setPlayer(player);
        ASSERT_TRUE(Hud::registerNamedElement("mainplayer", mpMeter->getTopLayer(), Hud::eManager0));
        // Registering only makes the name known; activating puts the meter into a layer, where
        // Hud::tick reaches it.
        ASSERT_TRUE(Hud::activateElementSubtree("mainplayer", Hud::PRIORITY_HUD));
    }
    void TearDown() override
    {
        // mpMeter is a member and is destroyed only after TearDown, so the registry is emptied
        // while the element it points to still exists.
        Hud::hostResetElements();
        QzPlayerManagement::hostReset();
        GameHudTest::TearDown();
    }
    // Only writes the numbers. The meter shows them after the next frame.
    void health(int hp, int maxHp)
    {
        mHero.mCharacterStats.mHP = hp;
        mHero.mCharacterStats.mMaxHP = maxHp;
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Hud::tick(scFrame, scFrame);
        }
    }
    const ClRotatedImageWidget& leaf(int i) const { return *mpMeter->maLeaves[i].mpImage; }

    ClCharacterObj mHero;
    std::unique_ptr<Meter> mpMeter;
};

TEST_F(ClHealthMeterWidgetTest, TheMaximumSetsTheLeavesAndTheVine)
{
    // A leaf stands for 25 points, a started one counts, and eight is the limit: 100 / 25 = 4, 101
    // needs a fifth, 176 / 25 = 7.04 gives 8, and 400 stays at 8. The target length goes the other
    // way and gets shorter with more leaves.
    struct Case
    {
        int mMax;
        int mLeaves;
        float mLength;
    } const cases[] = {{100, 4, 205.44f}, {101, 5, 150.56f}, {176, 8, 1.5f}, {400, 8, 1.5f},
                       // Without a positive maximum the meter keeps to its first leaf.
                       {0, 1, 254.0f}, {-30, 1, 254.0f}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Meter::leavesFor(c.mMax), c.mLeaves) << c.mMax;
        health(0, c.mMax);
        frames(1);
        EXPECT_FLOAT_EQ(mpMeter->mTgtBranchLength, c.mLength) << c.mMax;
    }
    // The vine moves towards its length.
    health(100, 100);
    // The target is set at once but the drawn length only closes in on it, hence two seconds of
    // frames and a tolerance.
    frames(120);
    EXPECT_NEAR(mpMeter->mBranchLength, 205.44f, 0.5f);
}

TEST_F(ClHealthMeterWidgetTest, PartlySpentLeavesTintAndKickAndEmptiedOnesFall)
{
    // 70 points fill two leaves and leave 20 of 25 in the third, so the fourth, leaf(3), has
    // nothing to show.
    health(70, 100);
    frames(60); // grown in
    EXPECT_TRUE(leaf(0).isVisible());
    EXPECT_TRUE(sameColour(leaf(0).getColor(), Meter::sGreenColor));
    EXPECT_FALSE(leaf(3).isVisible());

    // Ten points from the third leaf (20 of 25 left) kick it.
    health(60, 100);
    frames(1);
    // The loss of ten points turns into a rotation speed on the leaf that lost them.
    EXPECT_FLOAT_EQ(mpMeter->maLeaves[2].mDrDt, -4.8f);
    ClColor tint;
    Meter::getLeafTint(tint, 10.0f / 25.0f);
    EXPECT_TRUE(sameColour(leaf(2).getColor(), tint));
    // The blend goes from 142 at empty to 89 at full. At 10 / 25 = 0.4 it gives 142 - 21.2 =
    // 120.8, cut to 120.
    EXPECT_EQ(tint.maRgba[0], int(142 + 0.4f * (89 - 142)));
    EXPECT_TRUE(sameColour(leaf(1).getColor(), Meter::sGreenColor));

    // Emptied, it falls off and fades out.
    health(50, 100);
    frames(1);
    EXPECT_FALSE(leaf(2).isVisible());
    const ClRotatedImageWidget& falling = *mpMeter->maFallingLeaves[0].mpImage;
    ASSERT_TRUE(falling.isVisible());
    // The falling picture is a separate one from a row of slots, so leaf(2) is free to grow again
    // while the old one still drops. Slot 0 is taken and the next fall uses slot 1.
    EXPECT_EQ(mpMeter->mNextFallingLeafSlot, 1u);
    int alpha = falling.getColor().maRgba[3];
    int ticks = 0;
    // The limit keeps a leaf that never fades from hanging the test.
    while (falling.isVisible() && ticks < 5000)
    {
        frames(1);
        ++ticks;
        if (falling.isVisible())
        {
            // The alpha is cut to a whole number in each frame, so a positive value loses at least
            // one step: 100 * 0.99167 = 99.17 becomes 99. The next value must be worked out from
            // the cut one, not from the start value.
            EXPECT_EQ(falling.getColor().maRgba[3], int(float(alpha) * (1.0f - 0.5f * scFrame)));
            alpha = falling.getColor().maRgba[3];
        }
    }
    EXPECT_FALSE(falling.isVisible());
    EXPECT_LT(ticks, 5000);

    // Health given back grows the leaf in again.
    health(60, 100);
    frames(1);
    EXPECT_TRUE(leaf(2).isVisible());
    // Growth starts again from zero at 1.5 per second, which is 0.025 after one frame.
    EXPECT_NEAR(mpMeter->maLeaves[2].mGrowth, 1.5f * scFrame, 1e-6f);
}

TEST_F(ClHealthMeterWidgetTest, WithoutAHumanPlayersCharacterTheMeterHides)
{
    health(50, 100);
    frames(1);
    EXPECT_TRUE(mpMeter->isVisible());
    QzPlayerManagement::findPlayer(1u)->setHuman(false);
    frames(1);
    EXPECT_FALSE(mpMeter->isVisible());
    // Human again, so that the missing player is the only reason left to hide.
    QzPlayerManagement::findPlayer(1u)->setHuman(true);
    mpMeter->setPlayer(nullptr);
    frames(1);
    EXPECT_FALSE(mpMeter->isVisible());
}

TEST_F(ClHealthMeterWidgetTest, TheLevelBindsBothMetersAndMirrorsTheSecond)
{
    Meter second;
    ASSERT_TRUE(Hud::registerNamedElement("secondplayer", second.getTopLayer(), Hud::eManager0));
    // This call has to bind both players and also bring the second meter into the HUD layer, as
    // the test only registered that one.
    QzGameHudControl::onLevelPostInit(nullptr);
    EXPECT_EQ(mpMeter->mpPlayer, QzPlayerManagement::findPlayer(1u));
    EXPECT_EQ(second.mpPlayer, QzPlayerManagement::findPlayer(2u));
    EXPECT_TRUE(Hud::getManager(Hud::eManager0)->getLayer(Hud::PRIORITY_HUD)->getChildIndex(second.getTopLayer()) >= 0);
    EXPECT_FLOAT_EQ(mpMeter->mpBranchAnchor->getParentXPos(), 0.07f);
    // The second meter is the first one mirrored about the middle of the screen: 1 - 0.07 = 0.93,
    // and each leaf goes from x to 1 - x.
    EXPECT_FLOAT_EQ(second.mpBranchAnchor->getParentXPos(), 0.93f);
    EXPECT_FLOAT_EQ(second.mpBranchAnchor->getChildXPos(), 1.0f);
    EXPECT_EQ(second.mOrientation, Meter::O_RIGHT);
    for (int i = 0; i < Meter::scLeafCount; ++i)
    {
        EXPECT_FLOAT_EQ(second.maLeaves[i].mX, 1.0f - mpMeter->maLeaves[i].mX) << i;
    }
    // Swapped texture coordinates flip the branch picture itself; moving the anchor alone would
    // leave it pointing the wrong way.
    EXPECT_FLOAT_EQ(second.mpBranch->getVertex(0).mU, 1.0f);
    EXPECT_FLOAT_EQ(second.mpBranch->getVertex(1).mU, 0.0f);
    EXPECT_FLOAT_EQ(mpMeter->mpBranch->getVertex(0).mU, 0.0f);
    EXPECT_FLOAT_EQ(second.mpTreeAnchor->getParentXPos(), 0.98f);
}
} // namespace
