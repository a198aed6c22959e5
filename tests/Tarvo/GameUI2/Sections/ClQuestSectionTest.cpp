/*
 * Runs a quest section against tables and a store built in memory, without a level. The fixture
 * writes the store flags, registers two text styles and a book card, builds the section, and only
 * then loads the task and quest tables. The tests enter the section, move a page's selection
 * through indexChangedListener, and read the outcome from the page's data source, the card's
 * widgets or the log. Every task's state comes from the store flags its table row names, so a
 * changed flag changes several expectations at once.
 */
#include "Tarvo/GameUI2/Sections/ClQuestSection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClQuestDB.h"
#include "Tarvo/DB/ClTaskDB.h"
#include "Tarvo/GameQuest/ClQuest.h"
#include "Tarvo/GameQuest/QzQuestManagement.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/ClBookCardWidget.h"
#include "Tarvo/GameUI2/Widgets/ClQuestPageLeftWidget.h"
#include "Tarvo/GameUI2/Widgets/ClQuestPageRightWidget.h"
#include "support/DbWriter.h"
#include "support/GameHudFixture.h"
#include "support/LogLines.h"
#include "support/StoreWriter.h"

namespace
{
using Hud = QzHudManagement;
using Value = DbWriter::Value;

// Source of one task table row. The state isn't stored directly: each key names a store flag, so a
// task is done when mpDone names "/Yes" and shows its clue when mpClue names it.
struct TaskEntry
{
    int mId;
    const char* mpDone; // store key completing it
    const char* mpUnlock; // null: unlocked from the start
    const char* mpClue;
    const char* mpIcon;
};

// Quests in table order: C (open: tasks 3 open with its clue, 4 done, 5
// locked, 6 open without its clue), A and B (done), D (its one task locked)
// and E (18 open tasks). The section is built before the tables load, as a
// level's HUD may be.
class ClQuestSectionTest : public GameHudTest
{
protected:
    // A failed ASSERT in here returns at once. gtest then skips the test body but still runs
    // TearDown, which therefore has to cope with a null mpSection.
    void SetUp() override
    {
        GameHudTest::SetUp();
        ClPersistentStore::hostReset();
        StoreWriter store;
        // "/Yes" and "/No" are the fixed true and false that the task rows point at, and "/Open"
        // unlocks all the quests.
        store.addBool("/Open", true).addBool("/Yes", true).addBool("/No", false);
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::initializeAll();
        QzTextStyleManagement::clearList();
        // The styles are registered by address, so the tests can tell a grey row from a normal one
        // by comparing pointers.
        QzTextStyleManagement::registerStyle(ClHashedString("book_list"), &mNormal);
        QzTextStyleManagement::registerStyle(ClHashedString("bookfontgray"), &mGrey);
        // Only the listed keys have a string. T25, for example, has none, which the test of the
        // sixteen slots relies on.
        loadUi({"NotePage", "PopUpCard", "PopUpField", "ListPointer", "ScrollMoreArrow", "Checkmark_Icon",
                "Checkbox_Icon", "TaskIcon"},
               {{"QC", "Quest C"}, {"QC_D", "About C"}, {"QA", "Quest A"}, {"QB", "Quest B"}, {"QD", "Quest D"},
                {"QE", "Quest E"}, {"T3", "Task 3"}, {"T3_D", "Do 3"}, {"T3_C", "Clue 3"}, {"T4", "Task 4"}, {"T4_D", "Do 4"},
                {"T6", "Task 6"}, {"T6_D", "Do 6"}, {"T6_C", "Clue 6"}});
        mpCard = QzWidgetBuild::widget<ClBookCardWidget>(QzWidgetBuild::elements().createBookCardWidget());
        // What select() writes is read back from this card, so it is registered before the section
        // is built.
        ASSERT_TRUE(Hud::registerNamedElement("bookcard", mpCard->getTopLayer(), Hud::eManager0));
        mpSection = std::make_unique<ClQuestSection>();
        mpLeft = mpSection->getLeftWidget();
        mpRight = mpSection->getRightWidget();
        ASSERT_NE(mpLeft, nullptr);
        ASSERT_NE(mpRight, nullptr);

        // Task 6 names an icon that loadUi didn't load, to reach the fallback icon on the card.
        std::vector<TaskEntry> tasks = {{1, "/Yes", nullptr, "/No", "TaskIcon"},
                                        {2, "/Yes", nullptr, "/No", "TaskIcon"},
                                        {3, "/No", nullptr, "/Yes", "TaskIcon"},
                                        {4, "/Yes", nullptr, "/No", "TaskIcon"},
                                        {5, "/No", "/No", "/No", "TaskIcon"},
                                        {6, "/No", nullptr, "/No", "NoSuchIcon"},
                                        {7, "/No", "/No", "/No", "TaskIcon"}};
        std::vector<int> many;
        // Ids 10 to 27 make 18 tasks, two more than the right page's 16 slots.
        for (int id = 10; id < 28; ++id)
        {
            tasks.push_back({id, "/No", nullptr, "/No", "TaskIcon"});
            many.push_back(id);
        }
        DbWriter taskRows;
        for (const TaskEntry& t : tasks)
        {
            const std::string id = std::to_string(t.mId);
            // The string keys are derived from the id: task 3 gets T3, T3_D and T3_C.
            taskRows.row()
                .setInt("TASK_ID", t.mId)
                .setString("TASK_COMPLETE_PSTORE", t.mpDone)
                .setString("TASK_CLUE_PSTORE", t.mpClue)
                .setString("LOCALIZED_NAME", "T" + id)
                .setString("LOCALIZED_DESCRIPTION", "T" + id + "_D")
                .setString("LOCALIZED_CLUE", "T" + id + "_C")
                .setString("ICON_NAME", t.mpIcon);
            // The column is left out of the row, not filled with an empty key, for a task that is
            // unlocked from the start.
            if (t.mpUnlock)
            {
                taskRows.setString("TASK_UNLOCKED_PSTORE", t.mpUnlock);
            }
        }
        DbWriter quests;
        // All quests hang on "/Open", which is true, so they differ only in their tasks. A
        // description key is the name plus _D: QC gives QC_D.
        const auto quest = [&](const char* name, std::vector<int> ids) {
            quests.row()
                .setString("NAME", name)
                .setString("LOCALIZED_NAME", name)
                .setString("LOCALIZED_DESCRIPTION", std::string(name) + "_D")
                .set("TASK_IDS", Value::ints(ids))
                .setString("UNLOCKED_BY", "/Open")
                .setInt("UNLOCKED_BY_COUNT", 0);
        };
        quest("QC", {3, 4, 5, 6});
        quest("QA", {1});
        quest("QB", {2});
        quest("QD", {7});
        quest("QE", many);
        // The tables go in between initialize() and load(), so that the quests are loaded with
        // their rows already there.
        QzQuestManagement::initialize();
        ASSERT_TRUE(loadDbImage("TaskDB", taskRows.write()));
        ASSERT_TRUE(loadDbImage("QuestDB", quests.write()));
        QzQuestManagement::load();
    }
    // Undoes SetUp from the top down: the section goes before the quests it shows, and the quests
    // before their tables. The style list is cleared while mNormal and mGrey still exist.
    void TearDown() override
    {
        mpSection.reset();
        QzQuestManagement::terminate();
        ClDB::unload(QzMakeSymbol("QuestDB"));
        ClDB::unload(QzMakeSymbol("TaskDB"));
        QzTextStyleManagement::clearList();
        ClPersistentStore::hostReset();
        GameHudTest::TearDown();
    }
    // Snapshot of what one list row shows. The style and texture are kept as pointers because the
    // tests compare identity.
    struct Row
    {
        std::string mText;
        const ClTextStyle* mpStyle;
        bool mbIcon;
        ClTextureAsset* mpTexture;
    };
    // Row `index` of a page as its data source fills it, on one of the list's rows.
    template <typename Page> static Row filled(Page* page, unsigned int index)
    {
        // The same first row is refilled on each call, whatever the index. The result is therefore
        // copied out, and a second call doesn't disturb an earlier Row.
        InHudElement* row = page->mpList->getChild();
        page->mScrollDataSource.fillItem(row, index);
        // Depends on the row's layout: the icon is the first child and the text is its sibling.
        ClImageWidget* icon = ClImageWidget::findInstance(row->getChild());
        ClTextWidget* text = ClTextWidget::findInstance(row->getChild()->getSibling());
        // A null text becomes "", since a std::string can't be built from a null pointer.
        return {text->getText() ? text->getText() : "", text->getStyle(), icon->isVisible(), icon->getTextureAsset()};
    }
    static std::string questName(const ClQuest* quest)
    {
        return quest && quest->mpQuestData ? quest->mpQuestData->getName() : "<none>";
    }

    ClTextStyle mNormal;
    ClTextStyle mGrey;
    ClBookCardWidget* mpCard = nullptr;
    std::unique_ptr<ClQuestSection> mpSection;
    // Both pages are obtained from mpSection and aren't to be used once TearDown has reset it.
    ClQuestPageLeftWidget* mpLeft = nullptr;
    ClQuestPageRightWidget* mpRight = nullptr;
};

// Table order is C, A, B, D, E. The finished A and B move to the front and each group keeps its
// table order, so C lands at index 2 and is still the one selected.
TEST_F(ClQuestSectionTest, TheLeftPageListsCompletedQuestsFirstAndSelectsTheFirstOpenOne)
{
    mpSection->onEnter();
    ASSERT_EQ(mpLeft->mScrollDataSource.getTotal(), 5u) << "the slots follow the table that loaded after the page";
    EXPECT_EQ(questName(ClQuestPageLeftWidget::getSelectedQuest()), "QC");
    ClTextureAsset* const tick = QzWidgetBuild::texture("Checkmark_Icon");
    ClTextureAsset* const box = QzWidgetBuild::texture("Checkbox_Icon");
    const struct
    {
        const char* mpText;
        bool mbDone;
    } expected[] = {{"Quest A", true}, {"Quest B", true}, {"Quest C", false}, {"Quest D", false}, {"Quest E", false}};
    for (unsigned int i = 0; i < 5; ++i)
    {
        const Row row = filled(mpLeft, i);
        EXPECT_EQ(row.mText, expected[i].mpText) << i;
        EXPECT_EQ(row.mpStyle, expected[i].mbDone ? &mGrey : &mNormal) << i;
        EXPECT_EQ(row.mpTexture, expected[i].mbDone ? tick : box) << i;
        EXPECT_TRUE(row.mbIcon) << i;
    }
    // Index 5 is one past the last of five quests. The row is reused, so it has to be blanked or
    // it would go on showing Quest E.
    const Row past = filled(mpLeft, 5);
    EXPECT_EQ(past.mText, "");
    EXPECT_FALSE(past.mbIcon);

    // With false the card takes the left page's quest, with true the right page's task.
    mpSection->select(false);
    EXPECT_STREQ(mpCard->mpTitleWidget->getText(), "Quest C");
    EXPECT_STREQ(mpCard->mpTextWidget->getText(), "About C");
}

// Quest C lists tasks 3, 4, 5, 6. Task 5 drops out, the finished 4 moves ahead, and the rows
// become 4, 3, 6.
TEST_F(ClQuestSectionTest, TheRightPageListsUnlockedTasksDoneFirstAndTheCardShowsClueAndIcon)
{
    mpSection->onEnter();
    ASSERT_EQ(mpRight->mScrollDataSource.getTotal(), 3u) << "task 5 is locked";
    EXPECT_EQ(filled(mpRight, 0).mText, "Task 4");
    EXPECT_EQ(filled(mpRight, 0).mpStyle, &mGrey);
    EXPECT_EQ(filled(mpRight, 1).mText, "Task 3");
    EXPECT_EQ(filled(mpRight, 1).mpStyle, &mNormal);
    EXPECT_EQ(filled(mpRight, 2).mText, "Task 6");

    // One card for each case: a finished task gets the tick, an open one with its clue flag set
    // shows the clue instead of the description, and one whose icon can't be found gets the
    // checkbox.
    const struct
    {
        int mIndex;
        const char* mpTitle;
        const char* mpText;
        const char* mpIcon;
    } cards[] = {{0, "Task 4", "Do 4", "Checkmark_Icon"},
                 {1, "Task 3", "Clue 3", "TaskIcon"},
                 {2, "Task 6", "Do 6", "Checkbox_Icon"}};
    for (const auto& card : cards)
    {
        // Stands in for the list reporting a new index; select(true) then fills the card from that
        // choice.
        mpRight->indexChangedListener(card.mIndex);
        mpSection->select(true);
        EXPECT_STREQ(mpCard->mpTitleWidget->getText(), card.mpTitle) << card.mIndex;
        EXPECT_STREQ(mpCard->mpTextWidget->getText(), card.mpText) << card.mIndex;
        EXPECT_EQ(mpCard->mpIconWidget->getTextureAsset(), QzWidgetBuild::texture(card.mpIcon)) << card.mIndex;
    }
}

TEST_F(ClQuestSectionTest, AQuestWithoutUnlockedTasksLeavesTheRightPageAsItWas)
{
    mpSection->onEnter();
    mpRight->indexChangedListener(1);
    // Index 1 is task 3. The pointer is kept to show below that the choice itself survives, not
    // merely an equal one.
    ClTaskRecord* const chosen = mpRight->getSelectedTask();
    // Index 3 in the sorted list A, B, C, D, E is quest D, whose one task is locked.
    mpLeft->indexChangedListener(3);
    EXPECT_EQ(questName(ClQuestPageLeftWidget::getSelectedQuest()), "QD");
    EXPECT_EQ(mpRight->mScrollDataSource.getTotal(), 3u) << "not refilled";

    // Filling directly does empty the list, yet the selected task stays, so getSelectedTask() can
    // return a task that the page no longer lists.
    mpRight->fill(*ClQuestPageLeftWidget::getSelectedQuest());
    EXPECT_EQ(mpRight->mScrollDataSource.getTotal(), 0u);
    EXPECT_EQ(mpRight->getSelectedTask(), chosen);
}

TEST_F(ClQuestSectionTest, TasksPastTheSixteenSlotsAreCutAndLogged)
{
    mpSection->onEnter();
    // Index 4 is quest E with its 18 tasks: 16 fill the slots and 2 are cut.
    mpLeft->indexChangedListener(4);
    EXPECT_EQ(questName(ClQuestPageLeftWidget::getSelectedQuest()), "QE");
    EXPECT_EQ(mpRight->mScrollDataSource.getTotal(), ClQuestPageRightWidget::scTaskSlots);
    // Slot 15 holds id 10 + 15 = 25, and T25 has no string. The placeholder thus proves that the
    // cut falls after that task.
    EXPECT_EQ(filled(mpRight, 15).mText, "MISSING STRING") << "task 25, the sixteenth";
    EXPECT_EQ(logCount("quest \"QE\": 2 tasks past the 16 slots"), 1);
}

TEST_F(ClQuestSectionTest, FocusTogglesTheSelectorsOfBothPages)
{
    mpSection->onEnter();
    ASSERT_TRUE(mpSection->focusRightPage());
    EXPECT_TRUE(mpRight->mpList->getSelector()->isVisible());
    EXPECT_FALSE(mpLeft->mpList->getSelector()->isVisible());
    ASSERT_TRUE(mpSection->focusLeftPage());
    EXPECT_TRUE(mpLeft->mpList->getSelector()->isVisible());
    EXPECT_FALSE(mpRight->mpList->getSelector()->isVisible());
    // The right selector is already hidden here, so only the left one has to change.
    mpSection->lostFocus();
    EXPECT_FALSE(mpLeft->mpList->getSelector()->isVisible());
}
} // namespace
