/*
 * Drives the level list and the chapter list over a small level table, a string table and a
 * persistent store, and checks what choosing an entry leads to. A test puts its data in place,
 * builds the panel through the widget factory and then sends select or focus masks to the panel or
 * its entries. The outcome is read from shared static state: the signalled mode transition, the
 * save slot, the autosave switch and the log. The fixture therefore resets the transition, the
 * load-game state and the store both before and after a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameStorage/ClAutosaveManager.h"
#include "Tarvo/GameStorage/ClSaveFile.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/ClChapterSelectionWidget.h"
#include "Tarvo/GameUI2/Widgets/ClLevelSelectionWidget.h"
#include "Tarvo/Mode/ClGameModeTransition.h"
#include "support/DbWriter.h"
#include "support/GameHudFixture.h"
#include "support/LogLines.h"
#include "support/StoreWriter.h"

namespace
{
using Hud = QzHudManagement;
using Value = DbWriter::Value;

class ClSelectionPanelsTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        ClGameModeTransition::hostReset();
        QzLoadGameManagement::hostReset();
        ClPersistentStore::hostReset();
        // The store file has to be on the disc before the store is initialized from it.
        mDisc.addFile("ww/db/store.bin", StoreWriter().addWord("/Game/SpawnId", 0).build());
        ClPersistentStore::initializeAll();
        QzTextStyleManagement::clearList();
        // The styles are registered by address, so a test can tell them apart by comparing
        // pointers. TearDown clears the list before these members are destroyed.
        QzTextStyleManagement::registerStyle(ClHashedString("menu"), &mMenu);
        QzTextStyleManagement::registerStyle(ClHashedString("menuDisabled"), &mDisabled);
        loadUi({}, {{"L_MAN", "Mansion"}, {"L_LOCK", "Locked"}, {"L_ARENA", "Arena"}, {"XU_25_034", "Camp, part a"}});
    }
    void TearDown() override
    {
        // This also runs after the chapter test, which loads no level table.
        ClDB::unload(QzMakeSymbol("LevelDB"));
        QzTextStyleManagement::clearList();
        QzLoadGameManagement::hostReset();
        ClPersistentStore::hostReset();
        ClGameModeTransition::hostReset();
        GameHudTest::TearDown();
    }
    // The flag becomes IS_VISIBLE of the "default" row, and rows that do not set the column
    // themselves follow it. With true, Mansion, Locked and MGArena1 are visible; with false, no
    // level is.
    void loadLevels(bool any)
    {
        DbWriter db;
        db.row().setString("LEVEL", "default").setBool("IS_PLAYABLE", true).setBool("IS_VISIBLE", any);
        db.row().setString("LEVEL", "Mansion").set("NAME_STRING_ID", Value::symbol("L_MAN"));
        // Unplayable but still visible, so it is listed in the disabled style and does not react
        // to select.
        db.row().setString("LEVEL", "Locked").set("NAME_STRING_ID", Value::symbol("L_LOCK")).setBool("IS_PLAYABLE", false);
        db.row().setString("LEVEL", "Hidden").setBool("IS_VISIBLE", false);
        db.row().setString("LEVEL", "MGArena1").set("NAME_STRING_ID", Value::symbol("L_ARENA"));
        ASSERT_TRUE(loadDbImage("LevelDB", db.write()));
    }
    static ClTextWidget* text(InHudElement* entry) { return ClTextWidget::findInstance(entry); }

    ClTextStyle mMenu;
    ClTextStyle mDisabled;
};

TEST_F(ClSelectionPanelsTest, TheLevelListOffersVisibleLevelsAndLoadsOnlyPlayableOnes)
{
    loadLevels(true);
    // The arena entry opens this menu while the panel is being built, so an element of that name
    // has to be registered beforehand.
    InHudElement* const menu = QzWidgetBuild::elements().createEmptyWidget();
    ASSERT_TRUE(Hud::registerNamedElement("minigamemenu", menu, Hud::eManager0));
    ClLevelSelectionWidget* const panel =
        QzWidgetBuild::widget<ClLevelSelectionWidget>(QzWidgetBuild::elements().createLevelSelectionWidget());
    ASSERT_NE(panel, nullptr);
    ClListWidget* const list = panel->getList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getChildCount(), 3u) << "the hidden level has no entry";
    EXPECT_NE(menu->getParent(), nullptr) << "the arena entry opened the mini-game menu at once";
    EXPECT_NE(list->getSelector(), nullptr);

    // The entries follow the order of the table rows, with the hidden one left out.
    const struct
    {
        const char* mpText;
        const ClTextStyle* mpStyle;
    } expected[] = {{"Mansion", &mMenu}, {"Locked", &mDisabled}, {"Arena", &mMenu}};
    // The entries are siblings under the list, so the walk starts at the first child and steps
    // from one to the next.
    InHudElement* entry = list->getChild();
    for (const auto& e : expected)
    {
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(text(entry)->getText(), e.mpText);
        EXPECT_EQ(text(entry)->getStyle(), e.mpStyle) << e.mpText;
        entry = entry->getSibling();
    }
    // The return value holds the mask bits that no one consumed: select comes back whole from the
    // locked entry, and 0 comes back from an entry that acted on it. The locked entry is tried
    // first because the playable one signals a transition, after which the check for no transition
    // could not hold.
    EXPECT_EQ(ClTriggerDecorator::triggerElement(list->getChildByIndex(1), MASK_SELECT), MASK_SELECT)
        << "no action on an unplayable level";
    EXPECT_FALSE(ClGameModeTransition::transitionSignaled());
    EXPECT_EQ(ClTriggerDecorator::triggerElement(list->getChildByIndex(0), MASK_SELECT), 0);
    EXPECT_STREQ(ClGameModeTransition::getLevelName(), "Mansion");
}

TEST_F(ClSelectionPanelsTest, WithoutVisibleLevelsTheListIsEmpty)
{
    // The playable default does not help here: a level that is not visible gets no entry, and the
    // list itself still exists.
    loadLevels(false);
    ClLevelSelectionWidget* const panel =
        QzWidgetBuild::widget<ClLevelSelectionWidget>(QzWidgetBuild::elements().createLevelSelectionWidget());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getList(), nullptr);
    EXPECT_EQ(panel->getList()->getChild(), nullptr);
}

TEST_F(ClSelectionPanelsTest, TheFourthChapterLineStartsChapterPart3aAndFocusPreparesTheSlot)
{
    ClChapterSelectionWidget* const panel =
        QzWidgetBuild::widget<ClChapterSelectionWidget>(QzWidgetBuild::elements().createChapterSelectionWidget());
    ASSERT_NE(panel, nullptr);
    ClListWidget* const list = panel->getList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getChildCount(), ClChapterSelectionWidget::scChapterCount);

    // Focus goes to the panel, not to an entry, and it has to come before the select: it names the
    // save file and turns autosaving off before any chapter is chosen.
    ClTriggerDecorator::triggerElement(panel, MASK_GOTFOCUS);
    EXPECT_STREQ(QzLoadGameManagement::ClSaveSlot::instance().getFilename(), "thorn02.sav");
    EXPECT_TRUE(QzLoadGameManagement::detail::ClAutosaveManager::instance().isDisabled());

    // Index 3 is the fourth line. It reads the data of part 3a, so the line's position and the
    // chapter's name are separate things.
    InHudElement* const fourth = list->getChildByIndex(3);
    EXPECT_STREQ(text(fourth)->getText(), "Camp, part a");
    EXPECT_EQ(ClTriggerDecorator::triggerElement(fourth, MASK_SELECT), 0);
    EXPECT_EQ(logCount("ClLoadChapterAction: Read {oChaptr3a.str}"), 1);
    EXPECT_STREQ(ClGameModeTransition::getLevelName(), "GoblCamp");
}
} // namespace
