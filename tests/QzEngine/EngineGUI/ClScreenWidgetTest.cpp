/*
 * Checks the widgets that cover or frame the screen: the fade, the request queue behind it, the
 * letterbox bars and the progress bar. Fades and letterbox modes are asked for by several users at
 * once, and the tests pin which request wins and what remains when one is withdrawn. These widgets
 * are registered with the HUD managers, which are reset before and after use. The progress bar is
 * tested by its picture instead: it is drawn, the frame is read back, and the extent of its red
 * pixels is measured.
 */
#include <gtest/gtest.h>

#include <vector>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClFadeWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClLetterBoxWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClProgressBarWidget.h"
#include "QzEngine/EngineGUI/Visitors/ClTickVisitor.h"
#include "support/DisplayTest.h"

namespace
{
using Hud = QzHudManagement;

ClColor rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return ClColor{{r, g, b, a}};
}

// The fade widget registered where the game puts it, on fresh managers.
class ClFadeWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Hud::hostResetElements();
        ASSERT_TRUE(Hud::registerNamedElement(ClFadeWidget::getName(), &mFade, Hud::eManager0));
    }
    void TearDown() override { Hud::hostResetElements(); }
    // Activates the widget before each step and passes the time as machine time; game time stays
    // at 0 throughout.
    void tick(float seconds)
    {
        mFade.activate();
        mFade.tick(seconds, 0.0f);
    }
    ClFadeWidget mFade;
};

TEST_F(ClFadeWidgetTest, TheStrongestFadeShowsAndCoversTheScreenOnlyAtItsEnd)
{
    EXPECT_FALSE(mFade.isVisible()) << "hidden until a fade";
    mFade.requestFade(rgba(0, 0, 0, 255), 1.0f);
    mFade.requestFade(rgba(255, 255, 255, 128), 0.5f);
    EXPECT_TRUE(mFade.isVisible()) << "the fade layer opened";
    // The seconds are added up from step to step. Black reaches 0.5 * 255 = 127.5 after the first,
    // rounded to 128, then 0.75 * 255 = 191 and at last 255. The white fade has reached its full
    // 128 at 0.5 s too, yet black has to show. After its end the fade holds, and only the full 255
    // counts as opaque.
    struct Step
    {
        float mSeconds;
        uint8_t mAlpha;
        bool mOpaque;
    } const steps[] = {{0.5f, 128, false}, {0.25f, 191, false}, {0.25f, 255, true}, {1.0f, 255, true}};
    for (const Step& s : steps)
    {
        tick(s.mSeconds);
        const ClColor shown = mFade.getImage().getColor();
        EXPECT_EQ(shown.maRgba[0], 0) << "black, the higher alpha";
        EXPECT_EQ(shown.maRgba[3], s.mAlpha);
        EXPECT_EQ(mFade.isOpaque(), s.mOpaque);
    }
    mFade.removeAllRequests();
    // A tick without any time is enough to bring the image up to date with the emptied queue.
    tick(0.0f);
    EXPECT_EQ(mFade.getImage().getColor().maRgba[3], 0) << "clear at once";

    mFade.requestFade(rgba(10, 20, 30, 200), 0.0f);
    tick(0.0f);
    EXPECT_EQ(mFade.getImage().getColor().maRgba[3], 200) << "no duration: at once";
}

// A clear fade looks empty while it is queued: a second fade that frame must
// take another slot, not link the same one twice.
TEST_F(ClFadeWidgetTest, AQueuedClearFadeKeepsItsSlotAndTheEleventhIsDropped)
{
    mFade.requestFade(rgba(0, 0, 0, 0), 0.0f);
    mFade.requestFade(rgba(0, 0, 0, 255), 0.0f);
    EXPECT_EQ(mFade.getRequest(1).getFadeColor().maRgba[3], 255) << "the next slot";
    tick(0.1f);
    EXPECT_EQ(mFade.getImage().getColor().maRgba[3], 255);
    // The requests carry alphas 10 to 21. Slots 0 and 1 are in use, so alphas 10 to 17 fill slots
    // 2 to 9 and the last four find no room. The 17 in slot 9 also shows that a late request does
    // not overwrite a queued one. None of them beats the 255 already queued.
    for (int i = 0; i < 12; ++i)
    {
        mFade.requestFade(rgba(1, 1, 1, uint8_t(10 + i)), 0.0f);
    }
    tick(0.1f);
    EXPECT_EQ(mFade.getImage().getColor().maRgba[3], 255) << "the walk ends; the queue holds no loop";
    EXPECT_EQ(mFade.getRequest(9).getFadeColor().maRgba[3], 17) << "slots 2 to 9 took the first eight";
}

TEST(ClRequestHandlerTest, TheHeadKeepsItsPlaceAndEqualPrioritiesGoFirst)
{
    ClRequestHandler handler;
    ClFadeRequest head, low, high, equal;
    head.setPriority(ClRequest::PRIORITY_LOWEST);
    low.setPriority(ClRequest::PRIORITY_BELOW_NORMAL);
    high.setPriority(ClRequest::PRIORITY_HIGHEST);
    equal.setPriority(ClRequest::PRIORITY_BELOW_NORMAL);
    // The head goes in first and keeps its place despite the lowest priority. Then high is put
    // before low, and equal goes in before low because a newcomer precedes entries of its own
    // priority.
    for (ClFadeRequest* r : {&head, &low, &high, &equal})
    {
        handler.addRequest(r);
    }
    // A request that is queued already must be left alone: linking it again would break the chain
    // that the loop below walks.
    handler.addRequest(&low);
    std::vector<const ClRequest*> order;
    for (const ClRequest* r = &head; r; r = r->getNext())
    {
        order.push_back(r);
    }
    EXPECT_EQ(order, (std::vector<const ClRequest*>{&head, &high, &equal, &low}));
    // Taking out the head must keep the rest, so the next request is still found afterwards.
    handler.removeRequest(&head);
    EXPECT_TRUE(handler.isQueued(&high));
    EXPECT_FALSE(handler.isQueued(&head));
}

TEST(ClLetterBoxWidgetTest, BarsStayWhileAnyUserAsksAndTakeTheLargestMode)
{
    Hud::hostResetElements();
    ClLetterBoxWidget bars;
    // Asked for before any bars are registered, so it has no effect. If it were kept, the first
    // step below would give 0.1 instead of 0.085.
    ClLetterBoxWidget::showBars(ClLetterBoxWidget::LETTERBOX_CINEMATIC);
    ASSERT_TRUE(Hud::registerNamedElement("letterbox", &bars, Hud::eManager0));
    // Each mode counts its users. After three steps there is one for dialog and two for cinematic,
    // so the bars stay at 0.1 until the second cinematic user leaves. One more hide than show
    // leaves the size at 0.
    struct Step
    {
        bool mShow;
        ClLetterBoxWidget::eLetterBoxMode mMode;
        float mSize;
    } const steps[] = {
        {true, ClLetterBoxWidget::LETTERBOX_DIALOG, 0.085f},
        {true, ClLetterBoxWidget::LETTERBOX_CINEMATIC, 0.1f},
        {true, ClLetterBoxWidget::LETTERBOX_CINEMATIC, 0.1f},
        {false, ClLetterBoxWidget::LETTERBOX_DIALOG, 0.1f},
        {false, ClLetterBoxWidget::LETTERBOX_CINEMATIC, 0.1f},
        {false, ClLetterBoxWidget::LETTERBOX_CINEMATIC, 0.0f},
        {false, ClLetterBoxWidget::LETTERBOX_CINEMATIC, 0.0f},
        {true, ClLetterBoxWidget::LETTERBOX_INSTANT, 0.1f},
    };
    for (const Step& s : steps)
    {
        s.mShow ? ClLetterBoxWidget::showBars(s.mMode) : ClLetterBoxWidget::hideBars(s.mMode);
        // No time passes here, so getBarSize() gives the size aimed at. The height of the drawn
        // bar follows later, with the time given to the ticker.
        bars.tick(0.0f, 0.0f);
        EXPECT_FLOAT_EQ(bars.getBarSize(), s.mSize);
    }
    // The bars grow over the mode's show time, on machine time.
    ClTickVisitor ticker;
    ticker.setDeltaSeconds(1.0f, 0.0f);
    Hud::visitSubtree(&ticker, &bars);
    Hud::visitSubtree(&ticker, &bars);
    EXPECT_FLOAT_EQ(bars.getTopBar().getHeight(), QzHudDisplay::getLetterBoxRatio() + 0.1f);
    // There is no fixture to do this, and the registered bars are a local variable, so the
    // managers are reset while it still exists.
    Hud::hostResetElements();
}

// A red bar on grey, read back from the frame.
class ClProgressBarTest : public DisplayTest
{
protected:
    // The box around the red pixels, in display pixels.
    struct Box
    {
        // Starts inside out, so the first red pixel sets all four sides. Without any red pixel the
        // box stays that way and the comparisons in the test fail. The right and bottom values are
        // the last red pixels themselves.
        int mLeft = 1 << 30, mTop = 1 << 30, mRight = -1, mBottom = -1;
    };
    static Box redBox()
    {
        const int w = ClDisplay::smWidthInt;
        const int h = ClDisplay::smHeightInt;
        std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
        EXPECT_TRUE(GXHostReadPixels(0, 0, uint16_t(w), uint16_t(h), pixels.data()));
        Box box;
        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
            {
                const uint8_t* p = &pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
                // Grey has equal red and green, so it can never pass both limits.
                if (p[0] > 200 && p[1] < 50)
                {
                    box = {std::min(box.mLeft, x), std::min(box.mTop, y), std::max(box.mRight, x),
                           std::max(box.mBottom, y)};
                }
            }
        }
        return box;
    }
};

TEST_F(ClProgressBarTest, ABarFillsItsShareInItsDirection)
{
    const float w = float(ClDisplay::smWidthInt);
    const float h = float(ClDisplay::smHeightInt);
    // The share of the 200 x 100 rectangle that a progress of 0.25 fills, with y counted
    // downwards. Going right fills x from 0 to 50, going left 150 to 200, and going up y from 75
    // to 100.
    struct Case
    {
        ClProgressBarWidget::eOrientation mOrientation;
        float mLeft, mTop, mRight, mBottom; // of the widget's rectangle
    } const cases[] = {
        {ClProgressBarWidget::PROGRESS_GOES_RIGHT, 0.0f, 0.0f, 0.25f, 1.0f},
        {ClProgressBarWidget::PROGRESS_GOES_LEFT, 0.75f, 0.0f, 1.0f, 1.0f},
        {ClProgressBarWidget::PROGRESS_GOES_UP, 0.0f, 0.75f, 1.0f, 1.0f},
        {ClProgressBarWidget::PROGRESS_GOES_DOWN, 0.0f, 0.0f, 1.0f, 0.25f},
    };
    for (const Case& c : cases)
    {
        // Copies the frame out and clears it, so the bar of the previous case is not measured
        // again.
        GXCopyDisp(ClWii::smpFrameBuffer0, true);
        ClProgressBarWidget bar;
        bar.setWidth(200.0f / w);
        bar.setHeight(100.0f / h);
        // Progress is held to at most 1, so 1.5 reads back as 1.0.
        bar.setProgress(1.5f);
        EXPECT_EQ(bar.getProgress(), 1.0f);
        bar.setProgress(0.25f);
        bar.setOrientation(c.mOrientation);
        bar.draw();
        const Box box = redBox();
        const float x = bar.getResolvedXPos();
        const float y = bar.getResolvedYPos();
        EXPECT_NEAR(box.mLeft, x + 200.0f * c.mLeft, 1.0f) << c.mOrientation;
        // The box holds the last red pixel, so one is added to get the edge: a bar of 50 pixels
        // starting at x ends on pixel x + 49. One pixel of tolerance is left for edges that fall
        // between pixels.
        EXPECT_NEAR(box.mRight + 1, x + 200.0f * c.mRight, 1.0f) << c.mOrientation;
        EXPECT_NEAR(box.mTop, y + 100.0f * c.mTop, 1.0f) << c.mOrientation;
        EXPECT_NEAR(box.mBottom + 1, y + 100.0f * c.mBottom, 1.0f) << c.mOrientation;
    }
}
} // namespace
