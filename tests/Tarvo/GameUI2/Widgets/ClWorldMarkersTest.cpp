/*
 * Checks two kinds of marker that sit on objects in the world: the player labels, whose visibility
 * is worked out again on a tick from the players and the store, and the swing marker, which keeps
 * the object it was attached to. The players' characters are objects local to the test, linked to
 * the players by hand, so no level is needed.
 */
#include <gtest/gtest.h>

#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameUI2/Anchors/ClObjectAnchor.h"
#include "Tarvo/GameUI2/Widgets/ClJackSwingActivationWidget.h"
#include "Tarvo/GameUI2/Widgets/ClPlayerIdWidget.h"
#include "support/GameHudFixture.h"
#include "support/StoreWriter.h"

namespace
{
// Two players over a store that knows the one-player flag.
class ClWorldMarkersTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        ClPersistentStore::hostReset();
        // The flag has to exist in the store, since the test writes it by name and asserts that
        // the write succeeds.
        mDisc.addFile("ww/db/store.bin", StoreWriter().addBool("/Level/MGArenas/Player1Only", false).build());
        ClPersistentStore::initializeAll();
        loadUi({"JackSwingIndicator"}, {{"XU_16_001", "P1"}, {"XU_16_002", "P2"}});
        ClCharacterManager::reset();
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
    }
    void TearDown() override
    {
        QzPlayerManagement::hostReset();
        ClCharacterManager::reset();
        ClPersistentStore::hostReset();
        GameHudTest::TearDown();
    }
};

TEST_F(ClWorldMarkersTest, EachLabelFollowsItsLivingHumanPlayerUnlessPlayerOnePlaysAlone)
{
    // These live on the test's stack while the player management outlives the test body, hence the
    // detaching at its end.
    ClPlayerObj one, two;
    ClPlayer* players[] = {QzPlayerManagement::findPlayer(1), QzPlayerManagement::findPlayer(2)};
    ASSERT_TRUE(players[0] && players[1]);
    players[0]->setCharacter(one.getEngineCharacter());
    players[1]->setCharacter(two.getEngineCharacter());
    ClPlayerIdWidget labels;
    ASSERT_TRUE(labels.getLabel(0) && labels.getLabel(1));
    EXPECT_STREQ(labels.getLabel(1)->getText(), "P2");
    const struct
    {
        // The first case shows both labels and the others change one thing at a time. A second
        // player who is not human, or the one-player flag, hides both labels; hit points of 0 or
        // below hide just that player's own label, so -3 counts as dead like 0.
        bool mHuman2, mPlayer1Only;
        int mHp1, mHp2;
        bool mShown1, mShown2;
    } cases[] = {{true, false, 50, 50, true, true},   {false, false, 50, 50, false, false},
                 {true, true, 50, 50, false, false},  {true, false, 0, 50, false, true},
                 {true, false, 50, -3, true, false}};
    for (const auto& c : cases)
    {
        players[0]->setHuman(true);
        players[1]->setHuman(c.mHuman2);
        ASSERT_TRUE(QzStore::writeBool(QzMakeSymbol("/Level/MGArenas/Player1Only"), c.mPlayer1Only));
        one.mCharacterStats.mHP = c.mHp1;
        two.mCharacterStats.mHP = c.mHp2;
        // The inputs above take effect on the labels in this call, so the checks have to follow
        // it.
        labels.tick(0.016f, 0.016f);
        EXPECT_EQ(labels.getLabel(0)->isVisible(), c.mShown1) << c.mHuman2 << c.mPlayer1Only << c.mHp1 << c.mHp2;
        EXPECT_EQ(labels.getLabel(1)->isVisible(), c.mShown2) << c.mHuman2 << c.mPlayer1Only << c.mHp1 << c.mHp2;
        // The anchor is compared for a shown label; for a hidden one the test demands nothing of
        // it.
        if (c.mShown1)
        {
            EXPECT_EQ(labels.getLabelAnchor(0)->getObject(), &one);
        }
        if (c.mShown2)
        {
            EXPECT_EQ(labels.getLabelAnchor(1)->getObject(), &two);
        }
    }
    // Both characters are about to go out of scope, so the players must let go of them first.
    players[0]->setCharacter(nullptr);
    players[1]->setCharacter(nullptr);
}

TEST_F(ClWorldMarkersTest, TheSwingMarkerIgnoresANullObjectAndIsNotDrawnWithoutAHumanOrACamera)
{
    ClJackSwingActivationWidget marker;
    ClPlayerObj swing;
    marker.attachToObject(&swing);
    // The second call must neither clear nor replace the attachment made by the first.
    marker.attachToObject(nullptr);
    EXPECT_EQ(marker.getAttachedObject(), &swing) << "a null object is ignored";
    marker.setTargeted(true);
    EXPECT_TRUE(marker.isTargeted());
    EXPECT_FALSE(marker.testCharacterHeading()) << "no human character, no game camera";
    // Drawing has to return early without a character or camera to use; there is no result to
    // compare.
    marker.draw();
}
} // namespace
