/*
 * Builds the character section on a small store and three database tables, then checks its two
 * pages through the widgets they fill. The left page lists the moves of one character and greys
 * those whose counter is too low; the right page shows sprite slots and collectible counts and
 * steps over empty slots. Both refill in onEnter, so a change to the store shows only after
 * another call. Selecting on either page writes to the one registered book card. The store, the
 * text styles and the tables are static, and TearDown clears them.
 */
#include "Tarvo/GameUI2/Sections/ClCharacterSection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameUI2/Actions/ClInventoryRightPageAction.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/ClBookCardWidget.h"
#include "Tarvo/GameUI2/Widgets/ClInventoryPageLeftWidget.h"
#include "Tarvo/GameUI2/Widgets/ClInventoryPageRightWidget.h"
#include "support/BookRows.h"
#include "support/GameHudFixture.h"
#include "support/StoreWriter.h"

namespace
{
using Hud = QzHudManagement;
using Value = DbWriter::Value;

// Tavik's two moves (one unlocked at 0, one at 3 spins) and another
// character's; sprite 5 with power 2 in slot 1, the other slots empty.
class ClCharacterSectionTest : public GameHudTest
{
protected:
    // The order matters: the store, styles, strings and tables are in place before the section is
    // made, and the card is registered by name before a select can look for it.
    void SetUp() override
    {
        GameHudTest::SetUp();
        ClPersistentStore::hostReset();
        StoreWriter store;
        store.addWord("/Moves/Spins", 0)
            .addWord("/Player/SpriteInventory/Player0/Slot0/type", 0)
            .addWord("/Player/SpriteInventory/Player0/Slot1/type", 5)
            .addWord("/Player/SpriteInventory/Player0/Slot2/type", 0)
            .addWord("/Items/Collectibles/GoblinTeeth/Tavik", 12)
            .addWord("/Items/Collectibles/GobstonesCount", 3);
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::initializeAll();
        QzTextStyleManagement::clearList();
        // The two styles are told apart by address: a line with mNormal is unlocked and one with
        // mGrey is locked.
        QzTextStyleManagement::registerStyle(ClHashedString("book_list"), &mNormal);
        QzTextStyleManagement::registerStyle(ClHashedString("bookfontgray"), &mGrey);
        loadUi({"LorebookPage", "PopUpCard", "PopUpField", "ListPointer", "ScrollMoreArrow"},
               {{"M_KICK", "Kick"}, {"M_KICK_D", "A kick"}, {"M_SPIN", "Spin"}, {"P_FIRE", "Fire sprite"},
                {"P_FIRE_D", "Burns"}, {"goblinTeethTitle", "Goblin teeth"}, {"goblinTeethDescription", "Teeth"}});
        // Each row gives the owner, title, description, counter key and the count needed. Kick
        // needs 0 and its key has no entry in the store, so it is open from the start; Spin needs
        // 3 while its counter stands at 0.
        ASSERT_TRUE(loadDbImage("CharacterMoveDB",
                                writeCharacterMoveRows({{"Tavik", "M_KICK", "M_KICK_D", "/Moves/None", 0},
                                                        {"Nyra", "M_OTHER", "M_OTHER_D", "/Moves/None", 0},
                                                        {"Tavik", "M_SPIN", "M_SPIN_D", "/Moves/Spins", 3}})));
        // Slot 1 is resolved in two steps: type 5 finds the sprite with ID 5, whose POWER_ID 2
        // finds the power that carries the strings. A break in either link leaves the slot without
        // its name.
        ASSERT_TRUE(loadDbImage("SpriteDB", DbWriter().row().setInt("ID", 5).setInt("POWER_ID", 2).write()));
        ASSERT_TRUE(loadDbImage("SpritePowerDB", DbWriter()
                                                     .row()
                                                     .setInt("ID", 2)
                                                     .set("STRING_GUIDE", Value::symbol("P_FIRE"))
                                                     .set("DESC_STRING_HUD", Value::symbol("P_FIRE_D"))
                                                     .write()));
        mpCard = QzWidgetBuild::widget<ClBookCardWidget>(QzWidgetBuild::elements().createBookCardWidget());
        ASSERT_TRUE(Hud::registerNamedElement("bookcard", mpCard->getTopLayer(), Hud::eManager0));
        mpSection = std::make_unique<ClCharacterSection>();
        mpLeft = mpSection->getLeftInventoryPage();
        mpRight = mpSection->getRightInventoryPage();
        ASSERT_NE(mpLeft, nullptr);
        ASSERT_NE(mpRight, nullptr);
    }
    void TearDown() override
    {
        for (const char* table : {"CharacterMoveDB", "SpriteDB", "SpritePowerDB"})
        {
            ClDB::unload(QzMakeSymbol(table));
        }
        // The list refers to mNormal and mGrey, which are members of the fixture, so it is emptied
        // before they are destroyed.
        QzTextStyleManagement::clearList();
        ClPersistentStore::hostReset();
        GameHudTest::TearDown();
    }
    // Writes straight into the current store and tells no widget; the key has to be one that SetUp
    // added, since its index is looked up.
    static void set(const char* key, unsigned int value)
    {
        ClPersistentStore::sCurrentStore.setRawData(ClPersistentStore::getIndex(QzMakeSymbol(key)), value);
    }
    // Line i of the move list: its name, count and style.
    ClTextWidget* name(int line) const
    {
        // In a list line child 0 is the count and child 1 the name, so a change to the line's
        // layout has to be followed in both helpers.
        return ClTextWidget::findInstance(mpLeft->mpList->getByRelativeIndex(line)->getChildByIndex(1));
    }
    ClBufferedTextWidget* count(int line) const
    {
        return ClBufferedTextWidget::findInstance(mpLeft->mpList->getByRelativeIndex(line)->getChildByIndex(0));
    }
    int rightLine() const { return mpRight->mpAction->getCurrentIndex(); }

    ClTextStyle mNormal;
    ClTextStyle mGrey;
    ClBookCardWidget* mpCard = nullptr;
    std::unique_ptr<ClCharacterSection> mpSection;
    ClInventoryPageLeftWidget* mpLeft = nullptr;
    ClInventoryPageRightWidget* mpRight = nullptr;
};

TEST_F(ClCharacterSectionTest, WithoutACharacterTheListShowsTaviksMovesGreyUntilUnlocked)
{
    mpSection->onEnter();
    EXPECT_EQ(mpLeft->mAttackSource.getTotal(), 2u) << "Tavik's, not Nyra's";
    EXPECT_STREQ(name(0)->getText(), "Kick");
    EXPECT_EQ(name(0)->getStyle(), &mNormal);
    EXPECT_STREQ(name(1)->getText(), "Spin");
    EXPECT_EQ(name(1)->getStyle(), &mGrey);
    // The number shown is the count the move needs, not the count reached, which is still 0.
    EXPECT_STREQ(count(1)->getText(), "3");
    EXPECT_FALSE(name(2)->isVisible()) << "no third move";

    set("/Moves/Spins", 3);
    mpSection->onEnter();
    EXPECT_EQ(name(1)->getStyle(), &mNormal) << "unlocked on the next refill";

    // The argument of select names the page: false for the left one, true for the right one.
    mpSection->focusLeftPage();
    mpSection->select(false);
    EXPECT_STREQ(mpCard->mpTitleWidget->getText(), "Kick");
    EXPECT_STREQ(mpCard->mpTextWidget->getText(), "A kick");
}

// The right page numbers its lines in one run: 0 to 2 are the sprite slots and 3 to 6 the four
// collectibles. With only slot 1 filled, the lines that can be visited are 1, 3, 4, 5 and 6.
TEST_F(ClCharacterSectionTest, TheRightPageVisitsOnlyFilledSpriteSlotsAndTheCollectibles)
{
    mpSection->onEnter();
    EXPECT_FALSE(mpRight->pSpriteTextWidget[0]->isVisible());
    // An assertion that stops the test, as the text read next means nothing if the slot is hidden.
    ASSERT_TRUE(mpRight->pSpriteTextWidget[1]->isVisible());
    EXPECT_STREQ(mpRight->pSpriteTextWidget[1]->getText(), "Fire sprite");
    EXPECT_STREQ(mpRight->pCollectibleCountTextWidget[0]->getText(), "12") << "Tavik's goblin teeth";
    EXPECT_STREQ(mpRight->pCollectibleCountTextWidget[3]->getText(), "3");
    EXPECT_STREQ(mpRight->pCollectibleCountTextWidget[1]->getText(), "0") << "an absent key counts 0";

    ASSERT_TRUE(mpSection->focusRightPage());
    EXPECT_EQ(rightLine(), 1) << "slot 0 is empty";
    InHudElement* const page = mpRight->getTopLayer();
    ClTriggerDecorator::triggerElement(page, MASK_PREV);
    EXPECT_EQ(rightLine(), 1) << "nothing valid before it";
    ClTriggerDecorator::triggerElement(page, MASK_NEXT);
    EXPECT_EQ(rightLine(), 3) << "slot 2 is empty";
    mpSection->select(true);
    EXPECT_STREQ(mpCard->mpTitleWidget->getText(), "Goblin teeth");
    for (int i = 0; i < 5; ++i)
    {
        ClTriggerDecorator::triggerElement(page, MASK_NEXT);
    }
    EXPECT_EQ(rightLine(), 6) << "next on the last line keeps it";
    mpSection->lostFocus();
    ClTriggerDecorator::triggerElement(page, MASK_PREV);
    EXPECT_EQ(rightLine(), 6) << "an unfocused page takes no input";
}
} // namespace
