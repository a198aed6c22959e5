#include <gtest/gtest.h>

#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "Tarvo/GameUI2/ClBookManager.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/ClBookWidget.h"
#include "support/BookFigures.h"
#include "support/ObjectDrawTest.h"

namespace
{
using Hud = QzHudManagement;
using Book = ClBookManager;

// The book over the red-floored room, drawn headless as the level draws: the
// world while it is not hidden, then the HUD.
class ClBookDrawTest : public ObjectDrawTest
{
protected:
    void SetUp() override
    {
        ObjectDrawTest::SetUp();
        if (IsSkipped())
        {
            return;
        }
        startFigureRoom("BookFigures", bookFiguresWad(1200, 500));
        Hud::hostResetElements();
        QzHudDisplay::hostReset();
        mpBook = QzWidgetBuild::widget<ClBookWidget>(QzWidgetBuild::elements().createBookWidget());
        ASSERT_NE(mpBook, nullptr);
        ASSERT_TRUE(Hud::registerNamedElement("book", mpBook->getTopLayer(), Hud::eManager0));
    }
    void TearDown() override
    {
        if (mpBook)
        {
            mpBook->deactivate();
            mpBook->destruct();
        }
        Hud::hostResetElements();
        QzHudDisplay::hostReset();
        ObjectDrawTest::TearDown();
    }
    void levelFrame()
    {
        Hud::tick(1.0f / 60.0f, 1.0f / 60.0f);
        if (ClWorld::isVisible())
        {
            frame();
        }
        else
        {
            GXHostClearFrame();
        }
        Hud::draw();
        GXDrawDone();
    }
    void until(Book::eBookMode state)
    {
        for (int i = 0; i < 600 && Book::instance().mBookState != state; ++i)
        {
            levelFrame();
        }
        ASSERT_EQ(Book::instance().mBookState, state);
    }

    ClBookWidget* mpBook = nullptr;
    ClPlayer mPlayer{1};
};

TEST_F(ClBookDrawTest, TheBookHidesTheWorldWhileOpenAndGivesItBackClosed)
{
    levelFrame();
    const uint32_t floor = rgb(320, 470);
    EXPECT_EQ(floor & 0xFF0000u, 0xFF0000u) << std::hex << floor;

    mpBook->onPause(&mPlayer);
    until(Book::BOOK_OPEN);
    EXPECT_FALSE(ClWorld::isVisible());
    levelFrame();
    EXPECT_NE(rgb(320, 470), floor) << "the world is not drawn behind the book";
    EXPECT_EQ(rgb(2, 2), 0u) << "the faded background is black";
    // The page figures carry the paper page drawn off-screen, lit by the book's lights.
    const std::array<int, 3> page = pixel(320, 240);
    // The first section is the options page on the notebook's white paper.
    for (int channel : page)
    {
        EXPECT_GT(channel, 60) << "lit paper, not the black clear or fade";
    }

    // A turn draws three pages.
    Book::instance().flipSectionNext();
    until(Book::BOOK_OPEN);

    ASSERT_TRUE(Book::instance().exit());
    until(Book::BOOK_HIDDEN);
    levelFrame();
    EXPECT_TRUE(ClWorld::isVisible());
    EXPECT_EQ(rgb(320, 470), floor);
}
} // namespace
