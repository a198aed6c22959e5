/*
 * Ticks the ring of sprite powers by hand over a store with two filled slots, and checks when it
 * turns on, which slot it takes as selected and how it is looked up by player. A test changes the
 * character or the stored selection and then ticks, and reads the result from the ring's state,
 * index and visible flag. Players count from 1 in the player management, but from 0 in the store
 * paths and in the ring's lookup, so player 1 is Player0 here.
 */
#include "Tarvo/GameUI2/Widgets/ClSpritePowerWidget.h"

#include <gtest/gtest.h>

#include <memory>

#include "../../GameCharacter/SpriteStoreFixture.h"
#include "../../../QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

namespace
{
using Ring = ClSpritePowerWidget;

// Player 1 human with a character and a healer (power 1) in slot 0 and a
// whirly (power 4) in slot 2.
class ClSpritePowerWidgetTest : public SpriteStoreFixture
{
protected:
    void SetUp() override
    {
        SpriteStoreFixture::SetUp();
        QzHudManagement::hostResetElements();
        ClCharacterManager::reset();
        mpPlayer = QzMakeScriptObject<ClPlayerObj>();
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(1);
        QzPlayerManagement::findPlayer(1)->setHuman(true);
        set("/Player/SpriteInventory/Player0/Slot0/type", 1);
        set("/Player/SpriteInventory/Player0/Slot2/type", 4);
        mpRing = std::make_unique<Ring>();
        // The lookup by player index finds the ring through this name.
        ASSERT_TRUE(
            QzHudManagement::registerNamedElement("spritepowers", mpRing->getTopLayer(), QzHudManagement::eManager0));
        mpRing->setPlayer(QzPlayerManagement::findPlayer(1));
    }
    void TearDown() override
    {
        // The ring goes first, while the player it was given still exists.
        mpRing.reset();
        QzHudManagement::hostResetElements();
        QzPlayerManagement::hostReset();
        ClCharacterManager::reset();
        SpriteStoreFixture::TearDown();
    }
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // A step of 0.0625 is exact in binary, so 40 ticks add up to 2.5 without rounding.
            mpRing->tick(0.0625f, 0.0625f);
        }
    }

    ClPlayerObj* mpPlayer = nullptr;
    std::unique_ptr<Ring> mpRing;
};

TEST_F(ClSpritePowerWidgetTest, WithoutACharacterTheRingStaysOffAndHidden)
{
    set("/Player/SpriteInventory/Player0/SelectedSlot", 0);
    // The stored selection 0 is a valid one, so the missing character alone keeps the ring off.
    ticks(4);
    EXPECT_EQ(mpRing->getState(), Ring::STATE_OFF);
    EXPECT_FALSE(mpRing->getVisibleFlag());
    QzPlayerManagement::findPlayer(1)->setCharacter(mpPlayer->getEngineCharacter());
    ticks(1);
    EXPECT_NE(mpRing->getState(), Ring::STATE_OFF);
    EXPECT_TRUE(mpRing->getVisibleFlag());
}

TEST_F(ClSpritePowerWidgetTest, AStoredSelectionOutsideTheThreeSlotsIsNoSelection)
{
    QzPlayerManagement::findPlayer(1)->setCharacter(mpPlayer->getEngineCharacter());
    const struct
    {
        // Slots 0 to 2 count as selections, even slot 1, which SetUp leaves empty. 3 is the first
        // value past the end, and the last case is the smallest int.
        int mStored, mSelected;
    } cases[] = {{0, 0}, {2, 2}, {1, 1}, {3, -1}, {7, -1}, {-5, -1}, {-1, -1}, {int(0x80000000u), -1}};
    for (const auto& c : cases)
    {
        // This puts the ring back to off, so that a case cannot pass on the state left by the one
        // before.
        Ring::forceUpdate(0);
        ASSERT_EQ(mpRing->getState(), Ring::STATE_OFF);
        set("/Player/SpriteInventory/Player0/SelectedSlot", c.mStored);
        ticks(40);
        EXPECT_EQ(mpRing->getSelectedIndex(), c.mSelected) << c.mStored;
        EXPECT_EQ(mpRing->getState() == Ring::STATE_OFF, c.mSelected < 0) << c.mStored;
        EXPECT_EQ(mpRing->getVisibleFlag(), c.mSelected >= 0) << c.mStored;
    }
}

TEST_F(ClSpritePowerWidgetTest, OnlyTheTwoRingNamesAreFound)
{
    EXPECT_EQ(Ring::getByPlayerIndex(0), mpRing.get());
    // Index 1 has no ring registered in this test; 2 and -1 lie outside the two players.
    EXPECT_EQ(Ring::getByPlayerIndex(1), nullptr);
    EXPECT_EQ(Ring::getByPlayerIndex(2), nullptr);
    EXPECT_EQ(Ring::getByPlayerIndex(-1), nullptr);
    // An index without a ring has to be ignored; the test passes here by returning.
    Ring::forceUpdate(5);
}
} // namespace
