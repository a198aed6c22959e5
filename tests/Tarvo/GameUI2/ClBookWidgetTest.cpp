/*
 * Drives the in-game book from pause to close and checks its states, focus, page turns, navigation
 * and tutorials. The fixture loads strings and figures, makeBook builds the widget and registers
 * it as "book", and tests then pause, tick the HUD and send input masks, reading results from the
 * ClBookManager singleton. Order matters: makeBook first, then useSections where probe sections
 * replace the real ones, then onPause or a tutorial start. As the manager outlives each test,
 * TearDown detaches the probe sections before it closes the book. Derived fixtures change the
 * figure data or add player management around the same SetUp.
 */
#include "Tarvo/GameUI2/Widgets/ClBookWidget.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineGUI/ClHudManager.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "Tarvo/GameUI2/Actions/ClBookAction.h"
#include "Tarvo/GameUI2/ClBookManager.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Sections/ClBookSection.h"
#include "Tarvo/GameUI2/Widgets/ClBookCardWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "support/BookFigures.h"
#include "support/DbWriter.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameUI2/Actions/ClBookTutorialAction.h"
#include "support/GameHudFixture.h"
#include "support/Golden.h"
#include "support/HudDump.h"
#include "support/TwoPlayers.h"
#include "support/LogLines.h"

namespace
{
using Hud = QzHudManagement;
using Book = ClBookManager;

// A section that says what happened to it; its pages are bare widgets, the
// left one (when asked) with an input decorator that keeps back for itself.
class ProbeSection final : public ClBookSection
{
public:
    explicit ProbeSection(const char* type, bool visible = true, bool rightTakesFocus = true)
        : mType(type), mbVisible(visible), mbRightTakesFocus(rightTakesFocus)
    {
        // Both pages get a real element, so tests can compare getCurrentPage with either one and
        // hang content on it.
        setLeftPage(QzWidgetBuild::elements().createEmptyWidget());
        setRightPage(QzWidgetBuild::elements().createEmptyWidget());
    }
    const ClHashedString& getSectionType() const override { return mType; }
    bool isVisible() override { return mbVisible; }
    // A refusing section answers false without asking the base class; otherwise the base class
    // decides.
    bool focusRightPage() override { return mbRightTakesFocus && ClBookSection::focusRightPage(); }
    const char* getPrevString() override { return nullptr; }
    const char* getNextString() override { return nullptr; }
    void onEnter() override { ++mEntered; }
    void onExit() override { ++mExited; }
    // Keeps the side of every select in order, false for left and true for right, so {false} means
    // exactly one select, made on the left page.
    void select(bool right) override { mSelected.push_back(right); }

    // Held by value because getSectionType hands out a reference to it.
    ClHashedString mType;
    bool mbVisible;
    bool mbRightTakesFocus;
    int mEntered = 0;
    int mExited = 0;
    std::vector<bool> mSelected;
};

// Keeps back, as a page's open sub-menu does.
class KeepBack final : public ClHudAction
{
public:
    // Only the back bit is cleared: MASK_BACK | MASK_NEXT_SECTION comes out as MASK_NEXT_SECTION.
    int trigger(int mask) override { return mask & ~MASK_BACK; }
    ClHashedString getActionType() const override { return ClHashedString("keepback"); }
};

// Owns the book for one test. mpBook stays null until makeBook runs, and TearDown skips the
// closing steps in that case.
class ClBookWidgetTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        // These managers are shared by the whole process, so they are emptied before use as well
        // as in TearDown; the draw pool is sized only after its reset.
        ClTransformGraphManager::instance().reset();
        ClDrawManager::smManager.reset();
        ClDrawManager::smManager.initializePool(mDrawSlots);
        // Tests compare against some of these strings: "Quests" on the next button, "Options" and
        // "Your quests" on the tour's card. Changing one here means changing its expectation too.
        loadUi({"LorebookPage", "PopUpCard"},
               {{"XU_23_009", "Legend"}, {"XU_23_010", "Back"}, {"XU_23_015", "Quests"}, {"XU_21_035", "Options"},
                {"XU_21_003", "Your quests"}});
        // The wad is built from mTurnMs at this point, so the field must already hold its final
        // value.
        mDisc.addFile("ww/Wads/BookFigures.wad", bookFiguresWad(mTurnMs, 500));
        ASSERT_TRUE(QzAssetRepository::loadWad("BookFigures"));
    }
    void TearDown() override
    {
        if (mpBook)
        {
            // The probe sections are gone with their test.
            if (!mNodes.empty())
            {
                // Has to come before deactivate, because the nodes point at ProbeSection objects
                // from the test body's stack, and closing could reach them through the manager.
                // After useSections({}) mNodes is empty and this is skipped, but both pointers are
                // null by then.
                Book::instance().mpBookSections = Book::instance().mpCurSection = nullptr;
            }
            mpBook->deactivate();
            mpBook->destruct();
        }
        // Comes after the destruct, so a book built while the wad was loaded is gone before the
        // wad is.
        QzAssetRepository::unloadWad("BookFigures");
        ClDrawManager::smManager.reset();
        // The pool's memory goes with the test's heap.
        ClDrawManager::smManager.initializePool(0);
        ClTransformGraphManager::instance().reset();
        GameHudTest::TearDown();
    }

    void makeBook()
    {
        mpBook = QzWidgetBuild::widget<ClBookWidget>(QzWidgetBuild::elements().createBookWidget());
        ASSERT_NE(mpBook, nullptr);
        // Opening depends on this registration: with the element unregistered, onPause leaves the
        // book unpaused.
        ASSERT_TRUE(Hud::registerNamedElement("book", mpBook->getTopLayer(), Hud::eManager0));
    }
    // The book's list made of these sections instead.
    void useSections(const std::vector<ProbeSection*>& sections)
    {
        Book& book = Book::instance();
        // Drops the sections that came with the widget, so that addBookSection starts a new list.
        book.mpBookSections = book.mpCurSection = nullptr;
        // The vector gets its full size before any address is taken, since the manager is given
        // &mNodes[i]; growing it later could move the nodes and leave those pointers dangling.
        mNodes.assign(sections.size(), ClSectionNode{});
        for (size_t i = 0; i < sections.size(); ++i)
        {
            mNodes[i].mpSection = sections[i];
            book.addBookSection(&mNodes[i]);
        }
    }
    // The states the book passes through until it rests in `until` (at most 10 s).
    std::vector<Book::eBookMode> run(Book::eBookMode until)
    {
        std::vector<Book::eBookMode> seen;
        tickUntil(
            [&]
            {
                const Book::eBookMode state = Book::instance().mBookState;
                // Repeats in a row fold into one entry, so a state that lasts sixty ticks is
                // listed once.
                if (seen.empty() || seen.back() != state)
                {
                    seen.push_back(state);
                }
                // The size check demands at least one change of state. Without it, a wait for the
                // state the book is already in would end at the first look, before anything had
                // happened.
                return state == until && seen.size() > 1;
            });
        return seen;
    }
    void open()
    {
        mpBook->onPause(&mPlayer);
        run(Book::BOOK_OPEN);
        ASSERT_TRUE(Book::instance().isOpen());
    }
    static ClSectionNode* current() { return Book::instance().getCurSection(); }
    // Enters at the book's top layer directly, so neither the HUD's focus nor the choice of player
    // plays a part. The two-player test uses TwoPlayers instead for that reason.
    int press(int mask) { return ClTriggerDecorator::triggerElement(mpBook->getTopLayer(), mask); }

    // Read by SetUp, so a derived fixture must change them before calling it. Four slots and a
    // 1200 ms turn let the book open; three slots or a turn of 0 do not.
    unsigned int mDrawSlots = 4;
    uint32_t mTurnMs = 1200;
    ClBookWidget* mpBook = nullptr;
    ClPlayer mPlayer{1};
    std::vector<ClSectionNode> mNodes;
};

TEST_F(ClBookWidgetTest, PauseFadesInTurnsTheLeafAndClosesBackToTheWorld)
{
    makeBook();
    using B = Book;
    mpBook->onPause(&mPlayer);
    // No tick has run yet: the pause, the paused sound categories and the UI lock all take effect
    // inside onPause.
    EXPECT_TRUE(mpBook->isPaused());
    for (const int category : ClBookWidget::scaPausedCategories)
    {
        EXPECT_TRUE(ClAudio::isCategoryPaused(category)) << category;
    }
    EXPECT_TRUE(Hud::isUILocked()) << "locked from the request on";

    // BOOK_HIDDEN is absent from the expected list because onPause has left it before run takes
    // its first look.
    const std::vector<B::eBookMode> opening = run(B::BOOK_OPEN);
    EXPECT_EQ(opening, (std::vector<B::eBookMode>{B::BOOK_INIT, B::BOOK_ENTER, B::BOOK_PREPFORTURN, B::BOOK_PAGETURN,
                                                  B::BOOK_OPEN}));
    Book& book = Book::instance();
    EXPECT_TRUE(book.isOccluding());
    EXPECT_EQ(book.mIsOccludingCB(), QzTristate(true));
    EXPECT_FALSE(Hud::isUILocked()) << "input is taken once the leaf has turned";
    EXPECT_EQ(Hud::getFocus(), ClHashedString("book"));
    EXPECT_EQ(current(), &mpBook->mOptionsSectionNode) << "the first section is current";

    EXPECT_TRUE(book.exit());
    // The first call has already moved the state to BOOK_PREPPAGECLOSE, so the second finds a book
    // that is no longer open.
    EXPECT_FALSE(book.exit()) << "only an open book closes";
    const std::vector<B::eBookMode> closing = run(B::BOOK_HIDDEN);
    // Closing goes through the same two turn states as opening; what follows the turn tells them
    // apart, BOOK_PREPEXIT here and BOOK_OPEN there.
    EXPECT_EQ(closing, (std::vector<B::eBookMode>{B::BOOK_PREPPAGECLOSE, B::BOOK_PREPFORTURN, B::BOOK_PAGETURN,
                                                  B::BOOK_PREPEXIT, B::BOOK_EXIT, B::BOOK_HIDDEN}));
    EXPECT_FALSE(book.isOccluding());
    EXPECT_FALSE(Hud::isUILocked());
    EXPECT_FALSE(mpBook->isPaused());
    for (const int category : ClBookWidget::scaPausedCategories)
    {
        EXPECT_FALSE(ClAudio::isCategoryPaused(category)) << category;
    }
    EXPECT_NE(Hud::getFocus(), ClHashedString("book"));

    // Open again: the same road, the first section current.
    open();
    EXPECT_EQ(current(), &mpBook->mOptionsSectionNode);
}

TEST_F(ClBookWidgetTest, TheOpeningAndTheTurnsTakeTheirTimesOnMachineTime)
{
    makeBook();
    ProbeSection a("a"), b("b");
    useSections({&a, &b});
    Book& book = Book::instance();
    // Game time stands still (the clock is frozen); steps of 1/64 s add up exactly.
    auto frames = [&](Book::eBookMode until)
    {
        int n = 0;
        while (book.mBookState != until && n < 1000)
        {
            // Game time, the second argument, stays at zero. A fade or turn that ran on it would
            // never end, and the count would reach 1000 and fail the checks below.
            Hud::tick(1.0f / 64.0f, 0.0f);
            ++n;
        }
        return n;
    };
    mpBook->onPause(&mPlayer);
    // 64 steps of 1/64 s make exactly 1.0 s, so the count can be tested for equality. Steps of
    // 1/60 s have no exact binary form and could end one tick off.
    EXPECT_EQ(frames(Book::BOOK_PREPFORTURN), 65) << "one tick to start, then 1.0 s of fade";
    // 1200 units at speed 3.0: 400 ms, 25.6 steps, after the step that starts it.
    // The figure steps in whole milliseconds: 15 of them a step.
    const int leaf = frames(Book::BOOK_OPEN);
    // A step of 15.625 ms counts as 15, so 400 ms need 400 / 15 = 26.7, that is 27 steps, and the
    // starting step makes 28. The range leaves room for where start and end fall.
    EXPECT_GE(leaf, 26);
    EXPECT_LE(leaf, 29);
    book.flipSectionNext();
    EXPECT_EQ(current()->mpSection, &b);
    const int turn = frames(Book::BOOK_OPEN);
    // At half speed the turn lasts 800 ms: 800 / 15 = 53.3, so 54 steps and the starting one make
    // 55, against 2 * 28 = 56. The starting step is not doubled, hence the tolerance.
    EXPECT_NEAR(turn, 2 * leaf, 2) << "a page turns at half the leaf's speed";
}

TEST_F(ClBookWidgetTest, SectionFlipsSkipHiddenSectionsAndStopAtTheEnds)
{
    makeBook();
    // The hidden section lies between the visible ones, so a flip in either direction has to pass
    // over it.
    ProbeSection a("a"), b("b", false), c("c");
    useSections({&a, &b, &c});
    open();
    Book& book = Book::instance();
    book.flipSectionNext();
    EXPECT_EQ(current()->mpSection, &c) << "b is hidden";
    // Still before any tick: the flip itself calls onExit on the old section and onEnter on the
    // new one, without waiting for the page to finish turning.
    EXPECT_EQ(a.mExited, 1);
    EXPECT_EQ(c.mEntered, 1);
    EXPECT_EQ(book.mTurnDirection, 1);
    book.flipSectionPrev();
    EXPECT_EQ(current()->mpSection, &c) << "no flip while the page turns";
    run(Book::BOOK_OPEN);
    book.flipSectionNext();
    EXPECT_TRUE(book.isOpen()) << "no wrap-around";
    EXPECT_EQ(current()->mpSection, &c);
    book.flipSectionPrev();
    EXPECT_EQ(current()->mpSection, &a);
    EXPECT_EQ(book.mTurnDirection, -1);
    EXPECT_FALSE(book.exit()) << "back while a page turns is refused";

    // The page is still turning, as no tick has run since the last flip. Unlike the flips and
    // exit, setCurrentSection works in that state too.
    book.setCurrentSection(ClHashedString("c"));
    EXPECT_EQ(current()->mpSection, &c);
    book.setCurrentSection(ClHashedString("none"));
    EXPECT_EQ(current()->mpSection, &c) << "no match keeps the current section";
}

TEST_F(ClBookWidgetTest, TheFocusMovesOnlyToAPageThatTakesIt)
{
    makeBook();
    ProbeSection a("a", true, false), b("b");
    useSections({&a, &b});
    open();
    Book& book = Book::instance();
    press(MASK_NEXT_VALUE);
    EXPECT_FALSE(book.mbFocusRightPage) << "a's right page refuses the focus";
    EXPECT_EQ(book.getCurrentPage(), a.getLeftPage());
    press(MASK_SELECT);
    EXPECT_EQ(a.mSelected, (std::vector<bool>{false}));

    // b is built with the default flags, so the same two presses now reach the right page and
    // select records true instead of false.
    book.flipSectionNext();
    run(Book::BOOK_OPEN);
    press(MASK_NEXT_VALUE);
    EXPECT_TRUE(book.mbFocusRightPage);
    EXPECT_EQ(book.getCurrentPage(), b.getRightPage());
    press(MASK_SELECT);
    EXPECT_EQ(b.mSelected, (std::vector<bool>{true}));
    press(MASK_PREV_VALUE);
    EXPECT_FALSE(book.mbFocusRightPage);
}

TEST_F(ClBookWidgetTest, BackClosesThePlainPageButAPageKeepingItStaysOpen)
{
    makeBook();
    ProbeSection keeping("keeping"), plain("plain");
    InHudElement* const content = QzWidgetBuild::elements().createEmptyWidget();
    keeping.getLeftPage()->addChild(content, QzWidgetBuild::anchor(0, 0, 0, 0));
    auto* const trigger =
        QzWidgetBuild::widget<ClTriggerDecorator>(QzWidgetBuild::elements().createTriggerDecorator(content));
    KeepBack keep;
    trigger->addAction(&keep);
    useSections({&keeping, &plain});
    open();
    Book& book = Book::instance();
    // MASK_NEXT_SECTION rides along to show that the book acts on nothing of a press once the page
    // has taken part of it; otherwise plain would become current.
    press(MASK_BACK | MASK_NEXT_SECTION);
    EXPECT_TRUE(book.isOpen()) << "the page took back, and the rest went with it";
    EXPECT_EQ(current()->mpSection, &keeping);

    book.flipSectionNext();
    run(Book::BOOK_OPEN);
    // The plain section's pages have no trigger of their own, so back gets through to the book and
    // starts the closing.
    press(MASK_BACK);
    EXPECT_EQ(book.mBookState, Book::BOOK_PREPPAGECLOSE);
}

TEST_F(ClBookWidgetTest, PausingIsRefusedWhereItMayNotOpen)
{
    makeBook();
    Book& book = Book::instance();
    // Each refusal breaks one condition, a locked UI, no player or no registration, and undoes it
    // where needed, so that the later onPause succeeds with all of them met.
    Hud::lockUI();
    mpBook->onPause(&mPlayer);
    EXPECT_FALSE(mpBook->isPaused());
    Hud::unlockUI();

    mpBook->onPause(nullptr);
    EXPECT_FALSE(mpBook->isPaused());

    Hud::unregisterNamedElement(mpBook->getTopLayer());
    mpBook->onPause(&mPlayer);
    EXPECT_FALSE(mpBook->isPaused());
    ASSERT_TRUE(Hud::registerNamedElement("book", mpBook->getTopLayer(), Hud::eManager0));

    // Pausing again later opens it.
    mpBook->onPause(&mPlayer);
    EXPECT_TRUE(mpBook->isPaused());
    EXPECT_EQ(book.mBookState, Book::BOOK_INIT);
    // The field holds a single request, so a second freeze taken by the repeated onPause would
    // show up as a changed id.
    const ClClock::RequestId freeze = mpBook->mFreezeId;
    mpBook->onPause(&mPlayer);
    EXPECT_EQ(mpBook->mFreezeId, freeze) << "already paused";

    // The pause lock set while the book opens: the clock runs on the next tick.
    mpBook->lockPauseMenu(true);
    Hud::tick(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_FALSE(mpBook->isPaused());
    mpBook->onPause(&mPlayer);
    EXPECT_FALSE(mpBook->isPaused()) << "the lock stays";
    run(Book::BOOK_HIDDEN);
}

// One setup in which the book must refuse to open. mpName becomes part of the test's name, so it
// may hold only letters, digits and underscores; mpLog is the text that must be logged once.
struct MissingFigure
{
    const char* mpName;
    unsigned int mDrawSlots;
    uint32_t mTurnMs;
    const char* mpLog;
};

class ClBookWidgetFigureTest : public ClBookWidgetTest, public testing::WithParamInterface<MissingFigure>
{
protected:
    void SetUp() override
    {
        // Must precede the base SetUp, which sizes the draw pool and builds the wad from these two
        // fields.
        mDrawSlots = GetParam().mDrawSlots;
        mTurnMs = GetParam().mTurnMs;
        ClBookWidgetTest::SetUp();
    }
};

TEST_P(ClBookWidgetFigureTest, TheBookStaysClosedAndInputFree)
{
    makeBook();
    EXPECT_FALSE(Book::instance().canOpen());
    // The reason is logged while the book is built, before anyone pauses. The refused pause below
    // must not leave the UI locked, and the tick shows that the opening was not merely put off.
    EXPECT_EQ(logCount(GetParam().mpLog), 1);
    mpBook->onPause(&mPlayer);
    EXPECT_FALSE(mpBook->isPaused());
    EXPECT_FALSE(Hud::isUILocked());
    Hud::tick(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_EQ(Book::instance().mBookState, Book::BOOK_HIDDEN);
}

// Each case lacks one thing only: the first has its four slots but a turn of 0, the second the
// full 1200 but one slot too few.
INSTANTIATE_TEST_SUITE_P(Refused, ClBookWidgetFigureTest,
                         testing::Values(MissingFigure{"NoPageTurn", 4, 0, "has no page turn"},
                                         MissingFigure{"NoDrawSlot", 3, 1200, "no draw slot"}),
                         [](const testing::TestParamInfo<MissingFigure>& info) { return info.param.mpName; });

TEST_F(ClBookWidgetTest, WithoutSectionsThereIsNoCurrentPage)
{
    makeBook();
    useSections({});
    Book& book = Book::instance();
    EXPECT_EQ(book.getCurrentPage(), nullptr);
    // These three calls carry no expectation of their own; the test gets past them only if they
    // cope with there being no current section.
    book.togglePageFocus();
    book.onFocus();
    book.select();
    EXPECT_EQ(press(MASK_SELECT | MASK_NEXT_VALUE), 0);
}
} // namespace

namespace
{
TEST_F(ClBookWidgetTest, TheCardNarrowsItsTextBesideAPictureAndBackGivesTheFocusBack)
{
    makeBook();
    open();
    // The card is found by name; the test never creates one, so it has to exist once the book is
    // built and open.
    ClBookCardWidget* const card = Hud::getNamedElement<ClBookCardWidget>(ClHashedString("bookcard"));
    ASSERT_NE(card, nullptr);
    card->openCard("Title", "Text", QzWidgetBuild::texture("PopUpCard"));
    EXPECT_EQ(Hud::getFocus(), ClHashedString("bookcard"));
    EXPECT_FLOAT_EQ(card->mpTextWidget->getWidth(), ClBookCardWidget::scTextWidthBesidePicture);
    EXPECT_TRUE(card->mpIconWidget->isVisible());
    // Opened a second time without a close between, so the call must undo the narrow text and the
    // picture left by the first. It must not stack a second focus request either, or the single
    // back below would not return the focus to the book.
    card->openCard("Title", "Text");
    EXPECT_FLOAT_EQ(card->mpTextWidget->getWidth(), ClBookCardWidget::scTextWidth);
    EXPECT_FALSE(card->mpIconWidget->isVisible());
    EXPECT_STREQ(card->mpTitleWidget->getText(), "Title");

    ClTriggerDecorator::triggerElement(card->getTopLayer(), MASK_BACK);
    EXPECT_EQ(Hud::getFocus(), ClHashedString("book")) << "one request of the card, and it is gone";
}
} // namespace

namespace
{
// A null element counts as not shown, so a false result covers both a button that was never built
// and one that is hidden.
bool shown(const InHudElement* element)
{
    return element && element->isVisible();
}

TEST_F(ClBookWidgetTest, TheNavigationOffersTheNeighboursLabels)
{
    makeBook();
    open();
    ClDialogButton* const buttons = mpBook->mNavButtons;
    EXPECT_TRUE(shown(mpBook->mpNavHud));
    EXPECT_FALSE(shown(buttons[ClBookWidget::NAV_PREV].mpElement)) << "options is the first section";
    // Fatal on purpose, since the next line reads the text out of this element.
    ASSERT_TRUE(shown(buttons[ClBookWidget::NAV_NEXT].mpElement));
    EXPECT_STREQ(ClTextWidget::findInstance(buttons[ClBookWidget::NAV_NEXT].mpElement)->getText(), "Quests");
    EXPECT_TRUE(shown(buttons[ClBookWidget::NAV_BACK].mpElement));
    // No tick follows before the check, so exit itself has to hide the button.
    EXPECT_TRUE(Book::instance().exit());
    EXPECT_FALSE(shown(buttons[ClBookWidget::NAV_BACK].mpElement)) << "hidden as the book closes";
}

TEST_F(ClBookWidgetTest, AnArenaLevelsBookHasTheOptionsAlone)
{
    ASSERT_TRUE(loadDbImage("LevelDB", writeLevelWidgetRows({{"arena", true, {"BookWidget:book"}}})));
    // The level name and the table must both be in place before makeBook. They are removed before
    // the book opens, so the shorter section list has to be settled during building.
    std::strncpy(ClPersistentStore::sCurrentStore.maLevelName, "arena", ClPersistentStore::scLevelNameLength);
    makeBook();
    ClDB::unload(QzMakeSymbol("LevelDB"));
    // The store is static, and the name would otherwise carry over into later tests.
    std::memset(ClPersistentStore::sCurrentStore.maLevelName, 0, ClPersistentStore::scLevelNameLength);
    open();
    EXPECT_EQ(current(), &mpBook->mOptionsSectionNode);
    EXPECT_EQ(current()->mpNext, nullptr);
    EXPECT_FALSE(shown(mpBook->mNavButtons[ClBookWidget::NAV_NEXT].mpElement));
    Book::instance().flipSectionNext();
    EXPECT_TRUE(Book::instance().isOpen()) << "nothing to turn to";
}

// The open book's navigation, leaf and description line, and each section's
// two pages, as the dumper prints them, against one golden.
TEST_F(ClBookWidgetTest, TheBookAndItsSectionsPagesMatchTheirGolden)
{
    makeBook();
    open();
    HudDump dumper;
    dumper.names({"pauseoptionslist", "gameplayoptions", "audiooptions", "videooptions", "selectdifficulty",
                  "multiplayermenu", "quitconfirm", "QuestCompleteText", "TotalTeeth", "TotalSalamanders",
                  "TotalCockroaches", "TotalDecorations"});
    for (const char* group : {"XU_07_", "XU_18_", "XU_21_", "XU_23_"})
    {
        for (int i = 0; i < 100; ++i)
        {
            // Pads the index to three digits: 7 in the first group gives XU_07_007 and 42 gives
            // XU_07_042. The loop ends at 99, so two prefixes are enough.
            dumper.name(group + std::string(i < 10 ? "00" : "0") + std::to_string(i));
        }
    }
    const Book& book = Book::instance();
    // The order and the headings are part of the golden text; moving a piece changes the result
    // even when the book has not changed.
    std::string dump = "== navigation\n" + dumper(mpBook->mpNavHud) + "== leaf\n" + dumper(book.mpLeafPage) +
                       "== description\n" + dumper(book.mpInventoryDescriptionWidget);
    const struct
    {
        const char* mName;
        ClSectionNode* mpNode;
    } sections[] = {{"options", &mpBook->mOptionsSectionNode},
                    {"quests", &mpBook->mQuestSectionNode},
                    {"character", &mpBook->mCharacterSectionNode},
                    {"lorebook", &mpBook->mLorebookSectionNode}};
    for (const auto& section : sections)
    {
        ASSERT_NE(section.mpNode->mpSection, nullptr) << section.mName;
        dump += std::string("== ") + section.mName + " left\n" + dumper(section.mpNode->mpSection->getLeftPage());
        dump += std::string("== ") + section.mName + " right\n" + dumper(section.mpNode->mpSection->getRightPage());
    }
    expectGolden("Tarvo/GameUI2/goldens/Book.golden", dump);
}

// Player 2 pauses: the book's focus is player 2's, so player 1's section turn
// and pause are passed over, and player 2's turn the section and close it.
TEST_F(ClBookWidgetTest, TheBookTakesOnlyThePausingPlayersControls)
{
    TwoPlayers players;
    ASSERT_TRUE(players.ready());
    makeBook();
    mpBook->onPause(TwoPlayers::player(2));
    run(Book::BOOK_OPEN);
    ASSERT_TRUE(Book::instance().isOpen());
    ClSectionNode* const first = current();
    // Without a second section, player 2's turn further down could not be told from no turn at
    // all.
    ASSERT_NE(first->mpNext, nullptr);

    // Controllers count from 0 here, so 0 is player 1 and 1 is player 2, whereas
    // TwoPlayers::player counts from 1.
    TwoPlayers::play({{0, "HUD_NEXT_SECTION"}, {0, nullptr}});
    EXPECT_EQ(current(), first) << "player 1's controls";
    mpBook->onListenerUpdate(TwoPlayers::state(0, "HUD_PAUSE"));
    EXPECT_TRUE(Book::instance().isOpen()) << "player 1's pause";

    TwoPlayers::play({{1, "HUD_NEXT_SECTION"}, {1, nullptr}});
    EXPECT_EQ(current(), first->mpNext);
    run(Book::BOOK_OPEN);
    mpBook->onListenerUpdate(TwoPlayers::state(1, "HUD_PAUSE"));
    EXPECT_EQ(Book::instance().mBookState, Book::BOOK_PREPPAGECLOSE);
    run(Book::BOOK_HIDDEN);
    EXPECT_FALSE(mpBook->isPaused());
}

class ClBookTutorialTest : public ClBookWidgetTest
{
protected:
    void SetUp() override
    {
        ClBookWidgetTest::SetUp();
        // Clears players left by an earlier test before setting up for one.
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(1);
    }
    void TearDown() override
    {
        // The base class closes and destructs the book, so the players are reset only once it is
        // gone.
        ClBookWidgetTest::TearDown();
        QzPlayerManagement::hostReset();
    }
    // The input as the HUD hands it to the focused book: the outermost trigger first.
    int input(int mask) { return ClTriggerDecorator::triggerElement(mpBook->getTopLayer(), mask); }
    // Active: on the menu layer of the HUD.
    static bool cardUp()
    {
        const InHudElement* const card = Hud::getUntypedNamedElement(ClHashedString("booktutorialcard"));
        // Being registered is not enough: the card must also be among the menu layer's children,
        // where a negative index means it is absent.
        return card && Hud::getManager(Hud::eManager0)->getLayer(Hud::PRIORITY_MENU)->getChildIndex(card) >= 0;
    }
};

TEST_F(ClBookTutorialTest, TheBookTourMovesOnlyOnEachStepsInput)
{
    makeBook();
    ProbeSection options("options"), quests("quest"), character("character");
    useSections({&options, &quests, &character});
    // Takes the place of onPause: the tutorial start opens the book by itself, so run only has to
    // wait.
    mpBook->startNotebookTutorial();
    EXPECT_TRUE(mpBook->isInTutorialMode());
    run(Book::BOOK_OPEN);
    Book& book = Book::instance();
    // Sent by hand, as nothing else in the test delivers it; the tour's first step is checked
    // right after.
    input(MASK_GOTFOCUS);
    EXPECT_EQ(mpBook->mpTutorialAction->mState, ClBookTutorialAction::TUTORIAL_OPTIONS);
    EXPECT_STREQ(mpBook->mpTutorialAction->mpTutorialText->getText(), "Options");
    EXPECT_FALSE(shown(mpBook->mpNavHud)) << "the tour keeps the navigation away";

    // Outside the tour, back would close the book and MASK_NEXT_VALUE could move the focus. On
    // this step only MASK_NEXT_SECTION moves things on.
    for (const int ignored : {MASK_SELECT, MASK_BACK, MASK_NEXT_VALUE, MASK_PREV_SECTION})
    {
        input(ignored);
        EXPECT_TRUE(book.isOpen()) << ignored;
        EXPECT_EQ(current()->mpSection, &options) << ignored;
        EXPECT_FALSE(book.mbFocusRightPage) << ignored;
    }
    EXPECT_FALSE(book.exit()) << "no closing during the tour";

    input(MASK_NEXT_SECTION);
    EXPECT_EQ(current()->mpSection, &quests);
    EXPECT_STREQ(mpBook->mpTutorialAction->mpTutorialText->getText(), "Your quests");
    run(Book::BOOK_OPEN);
    input(MASK_NEXT_SECTION);
    EXPECT_EQ(current()->mpSection, &character);
    EXPECT_EQ(mpBook->mpTutorialAction->mState, ClBookTutorialAction::TUTORIAL_CHARACTOR);
    run(Book::BOOK_OPEN);
    // The last step asks for the opposite direction. This one input turns back from character to
    // quests and ends the tour in the same call, while the page is still turning.
    input(MASK_PREV_SECTION);
    EXPECT_EQ(current()->mpSection, &quests) << "the tour ends back on the quests";
    EXPECT_FALSE(mpBook->isInTutorialMode());
    EXPECT_FALSE(cardUp());
    run(Book::BOOK_OPEN);
    EXPECT_TRUE(shown(mpBook->mpNavHud)) << "shown once the last turn ends";
    EXPECT_EQ(ClTriggerDecorator::findInstance(mpBook->getTopLayer())->getAction()->getActionType(),
              ClBookAction::scType)
        << "the book's own input is back";
    input(MASK_BACK);
    EXPECT_EQ(book.mBookState, Book::BOOK_PREPPAGECLOSE);
}

TEST_F(ClBookTutorialTest, TheLorebookTourOpensOnTheLorebookAndEndsOnSelect)
{
    makeBook();
    ProbeSection options("options"), lorebook("lorebook");
    // The lorebook stands second in the list, so landing on it shows that the tour chose its
    // section instead of taking the first.
    useSections({&options, &lorebook});
    mpBook->startLorebookTutorial();
    run(Book::BOOK_OPEN);
    EXPECT_EQ(current()->mpSection, &lorebook);
    input(MASK_GOTFOCUS);
    EXPECT_TRUE(cardUp());
    input(MASK_NEXT_SECTION);
    EXPECT_EQ(current()->mpSection, &lorebook);
    input(MASK_SELECT);
    EXPECT_FALSE(mpBook->isInTutorialMode());
    EXPECT_FALSE(cardUp());
    EXPECT_TRUE(shown(mpBook->mpNavHud)) << "no turn follows: shown at once";
    EXPECT_TRUE(lorebook.mSelected.empty()) << "the tour's select is its own";
}
} // namespace
