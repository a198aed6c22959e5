/*
 * Follows the lorebook from its store keys to what the reader sees: whether the section can be
 * reached, which pages are listed, which pictures appear and what text the card gets. The left
 * page moves the shared ClLorebookDataSource, and the right page follows the record that source
 * points to. Store keys are read again on onEnter and select, so the tests change a key and then
 * repeat the call. The data source is a singleton that outlives the section, which is why TearDown
 * clears its listeners.
 */
#include "Tarvo/GameUI2/Sections/ClLorebookSection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClLorebookDB.h"
#include "Tarvo/DB/ClLorebookDataSource.h"
#include "Tarvo/GameUI2/Widgets/ClLorebookLeftPageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "Tarvo/GameUI2/Actions/ClBookMarkAction.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/ClBookCardWidget.h"
#include "Tarvo/GameUI2/Widgets/ClLorebookRightPageWidget.h"
#include "support/BookRows.h"
#include "support/GameHudFixture.h"
#include "support/LogLines.h"
#include "support/StoreWriter.h"

namespace
{
using Hud = QzHudManagement;

// Pages A (two pictures: the whole and its first piece; a count of two) and B (a layout of 25
// pictures, nothing to collect), both locked until their store keys are set.
class ClLorebookSectionTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        ClPersistentStore::hostReset();
        StoreWriter store;
        // The cheat starts off, as it would make the section reachable whatever the page keys say.
        store.addBool("/Cheats/LorebookUnlocked", false);
        for (const char* key : {"pA", "pB", "pieces", "piece2", "note"})
        {
            store.addWord(key, 0);
        }
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::initializeAll();
        loadUi({"LorebookPage", "PopUpCard", "PopUpField", "ListPointer", "ScrollMoreArrow", "TexA", "TexB"},
               {{"A_TITLE", "Goblins"}, {"A_SUB", "Small and green"}, {"A_TEXT", "They bite"}, {"B_TITLE", "Trolls"}});
        // A layout gives the number of pictures a page places. Crowd asks for 25 on purpose, more
        // than the 20 places of the right page.
        ASSERT_TRUE(loadDbImage("GuideLayoutDB", writeGuideLayoutRows({{"Two", 2}, {"Crowd", 25}})));
        // Page A counts "pieces" out of 2 and opens its longer text when "note" reaches 1. Page B
        // leaves both keys blank with totals of 0, the case of a page without a counter.
        ASSERT_TRUE(loadDbImage("LorebookDB", writeLorebookRows({{"A", "Two", "pA", "pieces", 2, "note", 1, {"pieces", "piece2"}},
                                                                  {"B", "Crowd", "pB", "", 0, "", 0, {}}})));
        mpCard = QzWidgetBuild::widget<ClBookCardWidget>(QzWidgetBuild::elements().createBookCardWidget());
        ASSERT_TRUE(Hud::registerNamedElement("bookcard", mpCard->getTopLayer(), Hud::eManager0));
        mpSection = std::make_unique<ClLorebookSection>();
        mpRight = mpSection->getRightWidget();
        ASSERT_NE(mpRight, nullptr);
        ASSERT_NE(mpSection->getLeftWidget(), nullptr);
    }
    void TearDown() override
    {
        // Widgets of this section listen to the singleton; clearing the list keeps it from calling
        // them in a later test after they are gone.
        ClLorebookDataSource::instance().clearListeners();
        ClDB::unload(QzMakeSymbol("LorebookDB"));
        ClDB::unload(QzMakeSymbol("GuideLayoutDB"));
        ClPersistentStore::hostReset();
        GameHudTest::TearDown();
    }
    static void set(const char* key, unsigned int value)
    {
        ClPersistentStore::sCurrentStore.setRawData(ClPersistentStore::getIndex(QzMakeSymbol(key)), value);
    }
    // One digit for each picture place, 1 for visible, so a single comparison covers all 20 places
    // and a failure shows which one is wrong.
    std::string shown() const
    {
        std::string pictures;
        for (const ClImageWidget* image : mpRight->mapImages)
        {
            pictures += image->isVisible() ? '1' : '0';
        }
        return pictures;
    }

    ClBookCardWidget* mpCard = nullptr;
    std::unique_ptr<ClLorebookSection> mpSection;
    ClLorebookRightPageWidget* mpRight = nullptr;
};

// Three states are tried in turn: nothing set, the cheat alone, and one readable page alone. The
// cheat is switched off again before the last, so that the page key has to do the work by itself.
TEST_F(ClLorebookSectionTest, ReachableOnceAPageIsReadableOrWithTheCheat)
{
    EXPECT_FALSE(mpSection->isVisible());
    EXPECT_EQ(mpSection->getNextString(), nullptr) << "no label for a section that cannot be reached";
    set("/Cheats/LorebookUnlocked", 1);
    EXPECT_TRUE(mpSection->isVisible());
    set("/Cheats/LorebookUnlocked", 0);
    set("pA", 1);
    EXPECT_TRUE(mpSection->isVisible());
    EXPECT_STREQ(mpSection->getNextString(), "XU_23_007");
    // The right page refuses the focus even when the section can be reached; it only mirrors the
    // left page.
    EXPECT_FALSE(mpSection->focusRightPage());
    EXPECT_TRUE(mpSection->focusLeftPage());
}

TEST_F(ClLorebookSectionTest, TheRightPageShowsThePicturesCollectedAndTheCount)
{
    set("pA", 1);
    set("pB", 1);
    set("pieces", 1);
    // Both pages are readable, and entering puts the data source on the first of them, A.
    mpSection->onEnter();
    ASSERT_STREQ(ClLorebookDataSource::instance().getLorebookRecord()->getPageName(), "A");
    EXPECT_EQ(mpRight->mNumImages, 2);
    EXPECT_EQ(shown(), "01000000000000000000") << "the whole picture waits for its second piece";
    // The hidden picture already has its texture, unlike place 2, which the layout does not use.
    // Visibility and texture therefore have to be checked apart.
    EXPECT_NE(mpRight->mapImages[0]->getTextureAsset(), nullptr) << "but keeps its place";
    EXPECT_EQ(mpRight->mapImages[2]->getTextureAsset(), nullptr);
    EXPECT_FLOAT_EQ(mpRight->mapImages[1]->getWidth(), 0.1f);
    EXPECT_STREQ(mpRight->mpTitleText->getText(), "Goblins");
    EXPECT_TRUE(mpRight->mpCountWidget->isVisible());
    // The counter reads the collected value 1 from "pieces" and the total 2 from the page's row.
    EXPECT_STREQ(mpRight->mpCountWidget->getText(), "1/2");

    // Next on the list moves the data source, and the right page follows.
    ClTriggerDecorator::triggerElement(mpSection->getLeftWidget()->getTopLayer(), MASK_NEXT);
    ASSERT_STREQ(ClLorebookDataSource::instance().getLorebookRecord()->getPageName(), "B");
    // The count is capped at the number of image widgets; using the declared 25 as a loop limit
    // would run past the end of mapImages.
    EXPECT_EQ(mpRight->mNumImages, ClLorebookRightPageWidget::scMaxImages) << "25 declared, 20 places";
    EXPECT_EQ(logCount("places 25 pictures; 20 shown"), 1);
    EXPECT_FALSE(mpRight->mpCountWidget->isVisible()) << "nothing to collect";

    // Leaving hides every picture, so none of page B stays behind when another section is opened.
    mpSection->onExit();
    EXPECT_EQ(shown(), "00000000000000000000");
}

// Only page A is readable, so it is the current record in each select. The card shows the subtitle
// while "note" is 0 and the full text once it is 1.
TEST_F(ClLorebookSectionTest, SelectOpensTheCardWithTheTextOnceTheNoteIsFound)
{
    set("pA", 1);
    mpSection->onEnter();
    mpSection->select(true);
    EXPECT_NE(Hud::getFocus(), ClHashedString("bookcard")) << "the right page selects nothing";
    mpSection->select(false);
    EXPECT_STREQ(mpCard->mpTextWidget->getText(), "Small and green");
    set("note", 1);
    // The choice of text is made at the moment of the select, so no new onEnter is needed after
    // the key changes.
    mpSection->select(false);
    EXPECT_STREQ(mpCard->mpTextWidget->getText(), "They bite");
    EXPECT_STREQ(mpCard->mpTitleWidget->getText(), "Goblins");
}

// The left page lists the readable pages by their titles, each entry marked
// with its page's name; a page that becomes readable joins the list.
TEST_F(ClLorebookSectionTest, TheLeftPageListsTheReadablePagesByTitle)
{
    ClLorebookLeftPageWidget* const left = ClLorebookLeftPageWidget::findInstance(mpSection->getLeftWidget());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(left->mpLorebookList, nullptr);
    // The shown entries as "title:page", in list order.
    const auto entries = [&]
    {
        std::string out;
        for (unsigned int i = 0; i < left->mpLorebookList->getChildCount(); ++i)
        {
            InHudElement* const item = left->mpLorebookList->getChildByIndex(i);
            const ClTextWidget* const text = ClTextWidget::findInstance(item);
            // The list can hold children that are hidden or carry no text; they are not pages and
            // would put false entries into the result.
            if (!item->isVisible() || !text)
            {
                continue;
            }
            const ClTriggerDecorator* const trigger = ClTriggerDecorator::findInstance(item->getTopLayer());
            const ClBookMarkAction* const mark =
                trigger ? ClBookMarkAction::findInstance(trigger->getAction()) : nullptr;
            // A dash stands for an entry without a bookmark or page name, so a missing mark fails
            // the comparison visibly. Every entry ends in a space, which the expected strings
            // include.
            out += std::string(text->getText() ? text->getText() : "") + ":" +
                   (mark && mark->getPageName() ? mark->getPageName() : "-") + " ";
        }
        return out;
    };
    set("pB", 1);
    mpSection->onEnter();
    EXPECT_EQ(entries(), "Trolls:B ");
    set("pA", 1);
    mpSection->onEnter();
    // Page A joins ahead of B, so the first line changes from Trolls to Goblins and its bookmark
    // has to change with it; a stale mark would read "Goblins:B".
    EXPECT_EQ(entries(), "Goblins:A Trolls:B ") << "each entry keeps one bookmark, now of its new page";
}
} // namespace
