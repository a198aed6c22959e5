/*
 * Checks the pages the game's element factory builds for the book: statistics, options, lore,
 * character and leaf pages. Layouts are compared as text through dump, while the section and leaf
 * tests look at paper texture and content directly. What a page holds depends on shared state: the
 * current level's row, the loaded textures, the active theme and whether memory is locked. The
 * fixture clears level name and theme before and after a test, and a test sets what it needs
 * before it asks the factory for a page.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Sections/ClBookPages.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"
#include "Tarvo/GameUI2/Widgets/ClInventoryPageLeftWidget.h"
#include "Tarvo/GameUI2/Widgets/ClInventoryPageRightWidget.h"
#include "Tarvo/GameUI2/Widgets/ClLorebookLeftPageWidget.h"
#include "Tarvo/GameUI2/Widgets/ClLorebookRightPageWidget.h"
#include "support/DbWriter.h"
#include "support/GameHudFixture.h"
#include "support/HudDump.h"

namespace
{
// Names of the quest text and the four counters on the statistics page. dump uses them to label
// elements and registeredTotals to count them, so a new total has to be added here for both.
const char* const scTotals[] = {"QuestCompleteText", "TotalTeeth", "TotalSalamanders", "TotalCockroaches",
                                "TotalDecorations"};

class ClBookPagesTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        // Starting with no theme lets a test see that building a page has set one.
        ClMenuTheme::setActive(nullptr);
        std::memset(ClPersistentStore::sCurrentStore.maLevelName, 0, sizeof(ClPersistentStore::sCurrentStore.maLevelName));
    }
    void TearDown() override
    {
        // Some tests end with memory locked on purpose. It is unlocked first so the rest of the
        // clean-up and the next test can work normally.
        ClMemory::unlock();
        ClMenuTheme::setActive(nullptr);
        ClDB::unload(QzMakeSymbol("LevelDB"));
        std::memset(ClPersistentStore::sCurrentStore.maLevelName, 0, sizeof(ClPersistentStore::sCurrentStore.maLevelName));
        GameHudTest::TearDown();
    }
    // Makes one of two known levels current. The flag in each row marks an arena, so "story" gets
    // the full statistics page and "arena" the empty one.
    void enterLevel(const char* name)
    {
        ASSERT_TRUE(loadDbImage("LevelDB", writeLevelRows({{"story", false}, {"arena", true}})));
        // Copies at most one character less than the buffer holds. SetUp has zeroed the buffer, so
        // the name always ends in a zero.
        std::strncpy(ClPersistentStore::sCurrentStore.maLevelName, name,
                     sizeof(ClPersistentStore::sCurrentStore.maLevelName) - 1);
    }
    static std::string dump(const InHudElement* element)
    {
        HudDump dumper;
        dumper.names({std::begin(scTotals), std::end(scTotals)});
        dumper.names({"XU_21_046", "XU_21_064", "XU_21_065", "XU_21_066"});
        for (const char* name : {"NotePage", "LorebookPage", "Notebook", "Book"})
        {
            dumper.texture(InAssetRetriever::smpRetriever->getTexture(name), name);
        }
        return dumper(element);
    }
    // Adds 1 for each name that leads to an element, giving 0 for a page without totals and 5 for
    // a full one.
    static int registeredTotals()
    {
        int count = 0;
        for (const char* name : scTotals)
        {
            count += QzHudManagement::getUntypedNamedElement(ClHashedString(name)) != nullptr;
        }
        return count;
    }
};

TEST_F(ClBookPagesTest, TheStatisticsPageListsFourTotalsOutsideArenas)
{
    loadUi({"NotePage"});
    enterLevel("story");
    InHudElement* page = ClGameHudElementFactory::instance().createOptionsRightPageWidget();
    ASSERT_NE(page, nullptr);
    // The four counter lines end alike, so their common tail is written once.
    const std::string labelled = "relative_anchor(1,1 at 1.17241,1) text=- style=-\n";
    EXPECT_EQ(dump(page),
              "image size=1x1 anchor=parent_anchor(0,0 at 0,0) colour=(255,255,255,255) texture=NotePage\n"
              "  image size=0.9x0.8 anchor=parent_anchor(0.5,0.5 at 0.5,0.5) colour=(255,255,255,255)\n"
              "    text \"QuestCompleteText\" size=1x1 anchor=parent_anchor(0.5,0.5 at 0.5,0.2) text=- style=-\n"
              "    text size=0.725x1 anchor=parent_anchor(0,0.5 at 0.1,0.4) text=XU_21_046 style=-\n"
              "    bufferedtext \"TotalTeeth\" size=1x1 anchor=" + labelled +
              "    text size=0.725x1 anchor=relative_anchor(0,0 at 0,1.1) text=XU_21_064 style=-\n"
              "    bufferedtext \"TotalSalamanders\" size=1x1 anchor=" + labelled +
              "    text size=0.725x1 anchor=relative_anchor(0,0 at 0,1.1) text=XU_21_065 style=-\n"
              "    bufferedtext \"TotalCockroaches\" size=1x1 anchor=" + labelled +
              "    text size=0.725x1 anchor=relative_anchor(0,0 at 0,1.1) text=XU_21_066 style=-\n"
              "    bufferedtext \"TotalDecorations\" size=1x1 anchor=" + labelled);
    EXPECT_EQ(registeredTotals(), 5);
}

TEST_F(ClBookPagesTest, AnArenaHasAnEmptyStatisticsPage)
{
    enterLevel("arena");
    InHudElement* page = ClGameHudElementFactory::instance().createOptionsRightPageWidget();
    ASSERT_NE(page, nullptr);
    // Just the paper and its inner frame remain. No texture is printed because this test loads
    // none.
    EXPECT_EQ(dump(page), "image size=1x1 anchor=parent_anchor(0,0 at 0,0) colour=(255,255,255,255)\n"
                          "  image size=0.9x0.8 anchor=parent_anchor(0.5,0.5 at 0.5,0.5) colour=(255,255,255,255)\n");
    EXPECT_EQ(registeredTotals(), 0);
}

// The long left page is compared by its beginning alone: rfind with position 0 can match nowhere
// but at the start, so a result of 0 means the dump begins with that text and the rest is free to
// change.
TEST_F(ClBookPagesTest, PagesSitCentredOnTheirPaper)
{
    loadUi({"NotePage"});
    ClGameHudElementFactory& factory = ClGameHudElementFactory::instance();
    InHudElement* left = factory.createOptionsLeftPageWidget();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(ClMenuTheme::getActive(), &ClBookTheme::instance());
    // The options menu's root, its own input first, centred on the paper.
    EXPECT_EQ(dump(left).rfind("image size=1x1 anchor=parent_anchor(0,0 at 0,0) colour=(255,255,255,255) "
                               "texture=NotePage\n"
                               "  trigger flags=0x1 actions=[listdefault, playsound 0x1:ListScroll 0x2:ListScroll]\n"
                               "  empty size=1x1 anchor=parent_anchor(0.5,0.5 at 0.5,0.5)\n",
                               0),
              0u);
    InHudElement* book = factory.assembleBookPage(factory.createEmptyWidget());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->getWidget()->getChildCount(), 1u);
    // Without content there is nothing to put on the paper, so no empty page is made.
    EXPECT_EQ(factory.assembleNotebookPage(nullptr), nullptr);
    // From here on memory is refused, and a page creator must answer with null instead of a
    // half-built page.
    ClMemory::lock();
    EXPECT_EQ(factory.createOptionsRightPageWidget(), nullptr);
    EXPECT_EQ(factory.createLeafPageWidget(), nullptr);
}

TEST_F(ClBookPagesTest, SectionPagesHoldTheirPageOnTheBookOrTheNotebook)
{
    using F = ClGameHudElementFactory;
    using QzBookPages::firstChild;
    // Pairs a factory method with its expected paper and a test for the page type. The lambdas
    // capture nothing, so they convert to plain function pointers.
    struct Case
    {
        InHudElement* (F::*mCreate)();
        const char* mPaper;
        bool (*mHoldsItsPage)(InHudElement*);
    } const cases[] = {
        {&F::createLorebookLeftSectionWidget, "LorebookPage",
         [](InHudElement* p) { return firstChild<ClLorebookLeftPageWidget>(p) != nullptr; }},
        {&F::createLorebookRightSectionWidget, "LorebookPage",
         [](InHudElement* p) { return firstChild<ClLorebookRightPageWidget>(p) != nullptr; }},
        {&F::createCharacterLeftSectionWidget, "NotePage",
         [](InHudElement* p) { return firstChild<ClInventoryPageLeftWidget>(p) != nullptr; }},
        {&F::createCharacterRightSectionWidget, "NotePage",
         [](InHudElement* p) { return firstChild<ClInventoryPageRightWidget>(p) != nullptr; }},
    };
    loadUi({"NotePage", "LorebookPage"});
    F& factory = F::instance();
    for (const Case& c : cases)
    {
        InHudElement* page = (factory.*c.mCreate)();
        ASSERT_NE(page, nullptr) << c.mPaper;
        ClImageWidget* paper = ClImageWidget::findInstance(page);
        ASSERT_NE(paper, nullptr);
        EXPECT_EQ(paper->getTextureAsset(), InAssetRetriever::smpRetriever->getTexture(c.mPaper)) << c.mPaper;
        EXPECT_TRUE(c.mHoldsItsPage(page)) << c.mPaper;
        // The page must be the paper's one child, with nothing else placed beside it.
        EXPECT_EQ(paper->getChildCount(), 1u);
    }
    // Locked after the first loop, which needs memory to build. The same four methods then have to
    // return null.
    ClMemory::lock();
    for (const Case& c : cases)
    {
        EXPECT_EQ((factory.*c.mCreate)(), nullptr) << c.mPaper << ": without memory";
    }
}

TEST_F(ClBookPagesTest, TheLeafPageTakesTheNotebookElseTheBook)
{
    // In order of preference: with both textures the notebook wins, with one the book is taken,
    // and with neither the leaf is still made but has no texture.
    struct Case
    {
        std::vector<std::string> mTextures;
        const char* mShown;
    } const cases[] = {
        {{"Notebook", "Book"}, "Notebook"},
        {{"Book"}, "Book"},
        {{}, nullptr},
    };
    for (const Case& c : cases)
    {
        loadUi(c.mTextures);
        auto* leaf = static_cast<ClImageWidget*>(ClGameHudElementFactory::instance().createLeafPageWidget());
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->getTextureAsset(), c.mShown ? InAssetRetriever::smpRetriever->getTexture(c.mShown) : nullptr);
        // The two corners are the same in all three cases, so the visible part does not depend on
        // which texture was found, or on whether there was one.
        EXPECT_FLOAT_EQ(leaf->getVertex(0).mU, 0.00390625f);
        EXPECT_FLOAT_EQ(leaf->getVertex(0).mV, 0.58f);
        EXPECT_FLOAT_EQ(leaf->getVertex(1).mU, 0.5f);
        EXPECT_FLOAT_EQ(leaf->getVertex(1).mV, 1.0f);
        // Drops this round's textures and tells the fixture so, letting the next loadUi start
        // afresh. If "Notebook" stayed loaded, the second case would find it and not fall back to
        // "Book".
        QzAssetRepository::unloadWad("HudTest");
        mbLoaded = false;
    }
}
} // namespace
