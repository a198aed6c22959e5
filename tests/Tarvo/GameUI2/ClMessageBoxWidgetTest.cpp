/*
 * Ticks the message box and the stop watch by hand and checks their state after each stretch. The
 * box's display time runs on the second argument of tick, so passing zero there stops the
 * countdown while frames go on. The fixture loads the textures and strings before a widget is
 * built, and the stop watch tests share it through an alias. Widget fields are read directly,
 * which ties the tests to member names.
 */
#include "Tarvo/GameUI2/Widgets/ClMessageBoxWidget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "Tarvo/GameUI2/Decorators/ClLeafDecorator.h"
#include "Tarvo/GameUI2/Widgets/ClStopWatchWidget.h"
#include "support/GameHudFixture.h"

namespace
{
constexpr float scFrame = 1.0f / 60.0f;

// 62 bytes of ASCII, then a two-byte character across the 63-byte cut.
const std::string scLongSubject = std::string(62, 'a') + "\xC3\xA9" + "zz";

class ClMessageBoxWidgetTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        loadUi({"Timer", "TimerTint", "TimerPoint", "LeafComp"},
               {{"MSG", "Found {subject}"}, {"SUBJ", "the key"}, {"LONG", scLongSubject}});
    }
};

TEST_F(ClMessageBoxWidgetTest, TheBoxOpensStepByStepAndClosesOnGameTime)
{
    ClMessageBoxWidget box;
    EXPECT_FALSE(box.isVisible());
    box.setMessage(QzMakeSymbol("MSG"));
    box.setMessageTime(3.0f);
    box.tick(scFrame, scFrame);
    // Each frame closes a tenth of the gap to fully open: 0.1 after one tick, 0.19 after two,
    // about 0.651 after ten, which is the power checked below.
    EXPECT_FLOAT_EQ(box.mMessageDeployment, 0.1f);
    EXPECT_TRUE(box.isVisible());
    EXPECT_FLOAT_EQ(box.mpLeaves->mAnimPoint, 0.1f);
    for (int i = 1; i < 10; ++i)
    {
        box.tick(scFrame, scFrame);
    }
    EXPECT_NEAR(box.mMessageDeployment, 1.0f - std::pow(0.9f, 10.0f), 1e-5f);

    // A frozen game clock holds it open.
    for (int i = 0; i < 600; ++i)
    {
        box.tick(scFrame, 0.0f);
    }
    EXPECT_TRUE(box.mMessageActive);
    int frames = 0;
    while (box.mMessageActive && frames < 1000)
    {
        box.tick(scFrame, scFrame);
        ++frames;
    }
    // Three seconds are 180 frames and ten were spent opening, so the loop counts about 170. The
    // 600 frozen ticks add nothing.
    EXPECT_NEAR((frames + 10) * scFrame, 3.0f, 2 * scFrame);
    EXPECT_FLOAT_EQ(box.mTimeOut, -1.0f);
    while (box.isVisible() && frames < 2000)
    {
        box.tick(scFrame, scFrame);
        ++frames;
    }
    EXPECT_FALSE(box.isVisible());

    // Without a time it stays until cleared.
    box.setMessage(QzMakeSymbol("MSG"));
    // A thousand frames are over 16 seconds, so a time left over from the earlier three-second
    // message would show here.
    for (int i = 0; i < 1000; ++i)
    {
        box.tick(scFrame, scFrame);
    }
    EXPECT_TRUE(box.isVisible());
    box.clearMessage();
    for (int i = 0; i < 100; ++i)
    {
        box.tick(scFrame, scFrame);
    }
    EXPECT_FALSE(box.isVisible());
}

TEST_F(ClMessageBoxWidgetTest, TheSubjectIsCutOnACharacterBoundary)
{
    ClMessageBoxWidget box;
    const SYMBOL subject = QzMakeSymbol("subject");
    box.setSubject(QzMakeSymbol("SUBJ"));
    EXPECT_STREQ(box.mResolver.getString(subject), "the key");
    EXPECT_EQ(box.mResolver.getString(QzMakeSymbol("object")), nullptr);
    box.setSubject(QzMakeSymbol("LONG"));
    // The slot has room for 63 bytes and a terminator. Cutting there would keep the first byte of
    // the two-byte character, so the cut steps back to 62.
    EXPECT_EQ(std::string(box.getSubject()), std::string(62, 'a')) << "not half a character";
    box.setSubject(SYMBOL_NULL);
    // A null subject still answers its marker, with an empty text; a null pointer comes back for a
    // marker the resolver doesn't know, such as object above.
    EXPECT_STREQ(box.mResolver.getString(subject), "");
    // A text of exactly 63 bytes stays whole.
    ClStringMarkerResolver<1, 64>::Slot slot;
    const std::string exact = std::string(61, 'b') + "\xC3\xA9";
    ClStringMarkerResolver<1, 64>::copyText(slot, exact.c_str());
    EXPECT_EQ(std::string(slot.maText), exact);
}

using ClStopWatchWidgetTest = ClMessageBoxWidgetTest;

TEST_F(ClStopWatchWidgetTest, TheStopWatchWarnsYellowThenRedAndExpiresIntoANewSweep)
{
    ClStopWatchWidget::resetFlashClock();
    ClStopWatchWidget watch;
    watch.setTotalTime(100.0f);
    watch.resetTimer();
    const ClImageWidget& tint = *watch.mpTint;
    bool yellowSeen = false;
    bool redBlinkSeen = false;
    const float dt = 0.05f;
    // 2010 ticks of 0.05 seconds reach 100.5, just past the span, so the loop ends even without an
    // expiry. The checks leave 0.1 second around 75, 90 and 98 because the watch's time and tick *
    // dt can round differently.
    for (int tick = 1; tick <= 2010 && !watch.hasExpired(); ++tick)
    {
        watch.tick(dt, dt);
        const float t = tick * dt;
        if (t < 74.9f)
        {
            ASSERT_FALSE(tint.isVisible()) << t;
        }
        else if (t > 75.1f && t < 89.9f && tint.isVisible())
        {
            // In both warning stretches the tint may be off on a given tick, so its colour has to
            // be seen only once.
            yellowSeen |= tint.getColor().mColor == ClStopWatchWidget::scYellow.mColor;
        }
        else if (t > 90.1f && t < 97.9f && tint.isVisible())
        {
            redBlinkSeen |= tint.getColor().mColor == ClStopWatchWidget::scRed.mColor;
        }
        else if (t > 98.1f)
        {
            ASSERT_TRUE(tint.isVisible()) << t;
        }
        if (t < 99.9f)
        {
            ASSERT_FALSE(watch.hasExpired()) << t;
        }
    }
    EXPECT_TRUE(yellowSeen);
    EXPECT_TRUE(redBlinkSeen);
    EXPECT_TRUE(watch.hasExpired());
    EXPECT_FLOAT_EQ(watch.mCurTime, 0.0f) << "the hand starts again";
    watch.tick(dt, dt);
    EXPECT_TRUE(watch.hasExpired()) << "until reset";

    // Frozen, nothing moves; with an outside clock, only the owner moves it.
    watch.resetTimer();
    watch.freeze(true);
    watch.tick(10.0f, 10.0f);
    EXPECT_FLOAT_EQ(watch.mCurTime, 0.0f);
    watch.freeze(false);
    watch.setExternalUpdate(true);
    watch.tick(10.0f, 10.0f);
    EXPECT_FLOAT_EQ(watch.mCurTime, 0.0f);
    watch.setCurTime(50.0f);
    watch.tick(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(watch.mCurTime, 50.0f);
}

TEST_F(ClStopWatchWidgetTest, AStopWatchWithoutASpanHasRunOutAtOnce)
{
    // A zero span can't be divided by, so the finite check below would catch a NaN or infinity
    // reaching mCurTime.
    for (float total : {0.0f, -5.0f})
    {
        ClStopWatchWidget watch;
        watch.setTotalTime(total);
        watch.resetTimer();
        watch.tick(0.1f, 0.1f);
        EXPECT_TRUE(watch.hasExpired()) << total;
        EXPECT_TRUE(std::isfinite(watch.mCurTime));
        EXPECT_TRUE(watch.mpTint->isVisible());
    }
}
} // namespace
