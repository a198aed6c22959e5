#include "Tarvo/GameUI2/Widgets/ClAttractMovieWidget.h"

#include <gtest/gtest.h>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMachine/Clock/ClClock.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "support/GameHudFixture.h"
#include "support/LogLines.h"

namespace
{
using Hud = QzHudManagement;

// The shell's attract movie on a disc without the movie, so every load fails.
class ClAttractMovieWidgetTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        ClClock::clearFreezeRequests();
        ClAudio::masterPause(false);
        mpWidget = ClAttractMovieWidget::findInstance(ClGameHudElementFactory::instance().createAttractMovieWidget());
        ASSERT_NE(mpWidget, nullptr);
    }
    void TearDown() override
    {
        if (mpWidget)
        {
            mpWidget->destruct();
        }
        ClClock::clearFreezeRequests();
        ClAudio::masterPause(false);
        GameHudTest::TearDown();
    }
    // Ticks of 0.1 s of machine time (the game's own step is 0: frozen or not
    // makes no difference to the widget).
    void run(float seconds)
    {
        for (int i = int(seconds * 10.0f + 0.5f); i > 0; --i)
        {
            mpWidget->tick(0.1f, 0.0f);
        }
    }
    // Seconds of 0.02 s ticks until `done` holds (at most 5 s).
    template <typename F> float runUntil(F done)
    {
        int ticks = 0;
        for (; ticks < 250 && !done(); ++ticks)
        {
            mpWidget->tick(0.02f, 0.0f);
        }
        return float(ticks) * 0.02f;
    }
    // Until the background is opaque (the stage's timing is the other test's).
    bool tickUntilFreeze()
    {
        runUntil([&] { return mpWidget->holdsFreeze(); });
        return mpWidget->holdsFreeze();
    }
    ClAttractMovieWidget* mpWidget = nullptr;
};

TEST_F(ClAttractMovieWidgetTest, IdleFadeInAndAFailedMovieFadesOutOnceWithTheFreezeAndPauseGivenBack)
{
    mpWidget->activate();
    run(28.4f);
    EXPECT_EQ(mpWidget->getStage(), ClAttractMovieWidget::IDLE);
    EXPECT_FLOAT_EQ(mpWidget->getAlpha(), 0.0f);
    EXPECT_FALSE(mpWidget->holdsFreeze());

    run(0.6f); // fade under way
    EXPECT_EQ(mpWidget->getStage(), ClAttractMovieWidget::FADE_IN);
    EXPECT_GT(mpWidget->getAlpha(), 0.0f);
    EXPECT_LT(mpWidget->getAlpha(), 0.99f);
    EXPECT_FALSE(mpWidget->holdsFreeze());
    EXPECT_NEAR(runUntil([&] { return mpWidget->isOccludingWorld(); }), 0.5f, 0.15f) << "1.0 s of fade";
    EXPECT_TRUE(mpWidget->holdsFreeze());
    EXPECT_TRUE(ClAudio::isMasterPaused());

    // The movie cannot load: one warning, then the fade out, not a retry each frame.
    EXPECT_LE(runUntil([&] { return mpWidget->getStage() == ClAttractMovieWidget::FADE_OUT; }), 0.25f);
    EXPECT_EQ(logCount("cannot play the movie"), 1);
    EXPECT_LE(runUntil([&] { return !mpWidget->holdsFreeze(); }), 0.15f);
    EXPECT_LE(mpWidget->getAlpha(), 0.99f);
    EXPECT_FALSE(mpWidget->holdsFreeze());
    EXPECT_FALSE(ClAudio::isMasterPaused());
    EXPECT_NEAR(runUntil([&] { return mpWidget->getStage() == ClAttractMovieWidget::IDLE; }), 1.0f, 0.15f);
    run(0.1f);
    EXPECT_FLOAT_EQ(mpWidget->getAlpha(), 0.0f);
    EXPECT_EQ(logCount("cannot play the movie"), 1);
}

TEST_F(ClAttractMovieWidgetTest, ClosingMidMovieBringsTheMenuBackAndLiftsOnlyItsOwnPause)
{
    ClEmptyWidget* menu = ClEmptyWidget::findInstance(ClGameHudElementFactory::instance().createEmptyWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Hud::registerNamedElement(ClHashedString("mainmenu"), menu, Hud::eManager0));
    mpWidget->setTimes(0.0f, 0.2f);
    mpWidget->activate();
    ASSERT_TRUE(tickUntilFreeze());
    mpWidget->deactivate();
    EXPECT_FALSE(mpWidget->holdsFreeze());
    EXPECT_FALSE(ClAudio::isMasterPaused());
    EXPECT_EQ(Hud::getFocus(), ClHashedString("mainmenu"));

    // Audio paused by someone else stays paused through the widget's whole cycle.
    ClAudio::masterPause(true);
    mpWidget->activate();
    EXPECT_TRUE(tickUntilFreeze());
    mpWidget->deactivate();
    EXPECT_FALSE(mpWidget->holdsFreeze());
    EXPECT_TRUE(ClAudio::isMasterPaused());
}
} // namespace
