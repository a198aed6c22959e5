#include "Tarvo/GameUI2/Widgets/ClTruelensWidget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>

#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzMachine/Clock/ClClock.h"
#include "support/DisplayTest.h"
#include "support/StripRecorder.h"

namespace
{
// The lens over a 640 x 480 display drawn green: each draw is one frame.
class ClTruelensWidgetTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        if (IsSkipped())
        {
            return;
        }
        QzHudDisplay::hostReset();
        ClTruelensWidget::hostReset();
        mpLens = new (mStorage) ClTruelensWidget();
    }
    void TearDown() override
    {
        if (mpLens)
        {
            mpLens->destruct();
        }
        QzHudDisplay::hostReset();
        ClTruelensWidget::hostReset();
    }
    // The world stands in as green; the lens drawn over it in frame `step` frames on.
    void frame(int step = 1)
    {
        for (int i = 0; i < step; ++i)
        {
            ClClock::incrementFrameCount();
        }
        QzHudDisplay::drawBox(0.0f, 0.0f, 640.0f, 480.0f, ClColor{{40, 200, 60, 255}}, nullptr,
                              QzHudDisplay::DRAW_MODE_TEXTURE);
        mpLens->draw();
    }
    static bool green(const Pixel& p) { return p[1] > 150 && p[0] < 90 && p[2] < 110; }
    static bool black(const Pixel& p) { return p[0] < 10 && p[1] < 10 && p[2] < 10; }

    alignas(ClTruelensWidget) unsigned char mStorage[sizeof(ClTruelensWidget)];
    ClTruelensWidget* mpLens = nullptr;
};

// Three rings of 122 vertices: the magnified band (the saved frame), the rim
// fading in from black and the black surround; only on a consecutive frame.
TEST_F(ClTruelensWidgetTest, TheLensDrawsOnlyOnTheSecondOfConsecutiveFrames)
{
    StripRecorder strips;
    frame();
    EXPECT_TRUE(strips.maStrips.empty()) << "the first frame only saves the view";
    EXPECT_TRUE(green(probe(5, 5)));

    frame();
    ASSERT_EQ(strips.maStrips.size(), 3u);
    EXPECT_EQ(strips.maStrips[0].mpTexture, QzHudDisplay::getFrontBufferAsTexture());
    for (const StripRecorder::Strip& strip : strips.maStrips)
    {
        EXPECT_EQ(strip.mCount, ClTruelensWidget::scStripVertices);
        ASSERT_EQ(strip.maVertices.size(), ClTruelensWidget::scStripVertices);
        // The last pair closes the ring on the first.
        EXPECT_FLOAT_EQ(strip.maVertices[120].mX, strip.maVertices[0].mX);
        EXPECT_FLOAT_EQ(strip.maVertices[121].mY, strip.maVertices[1].mY);
    }
    // The band: the outer edge kept on the screen (its top at 0.65 h = 312
    // would pass the centre's 240), almost opaque; the inner edge clear.
    const StripRecorder::Strip& band = strips.maStrips[0];
    EXPECT_FLOAT_EQ(band.maVertices[0].mY, 480.0f);
    EXPECT_FLOAT_EQ(band.maVertices[0].mX, 320.0f);
    EXPECT_NEAR(band.maVertices[0].mV, (240.0f + 0.997f * 240.0f) / 480.0f, 1e-5f);
    EXPECT_EQ(band.maVertices[0].mColor.maRgba[3], 240);
    EXPECT_FLOAT_EQ(band.maVertices[1].mY, 240.0f + 0.3f * 480.0f);
    EXPECT_EQ(band.maVertices[1].mColor.maRgba[3], 0);
    EXPECT_EQ(strips.maStrips[1].maVertices[1].mColor.maRgba[3], 0) << "the rim fades into the lens";
    EXPECT_EQ(strips.maStrips[2].maVertices[1].mColor.maRgba[3], 255) << "the surround is black through";
    EXPECT_EQ(strips.maStrips[1].mpTexture, nullptr);

    // Black round the oval, the live view at its centre.
    EXPECT_TRUE(black(probe(5, 5)));
    EXPECT_TRUE(black(probe(634, 474)));
    EXPECT_TRUE(green(probe(320, 240)));

    // The wobble moves on with every draw.
    const float inner = band.maVertices[3].mU;
    frame();
    ASSERT_EQ(strips.maStrips.size(), 6u);
    EXPECT_NE(strips.maStrips[3].maVertices[3].mU, inner);

    // A frame without the lens: the next draw only saves again.
    frame(2);
    EXPECT_EQ(strips.maStrips.size(), 6u);
    EXPECT_TRUE(green(probe(5, 5)));
    frame();
    EXPECT_EQ(strips.maStrips.size(), 9u);
}

TEST_F(ClTruelensWidgetTest, WithoutAFrameCopyOnlyTheRimAndTheSurroundDraw)
{
    QzHudDisplay::termBackBufferCopy();
    StripRecorder strips;
    frame();
    frame();
    ASSERT_EQ(strips.maStrips.size(), 2u);
    EXPECT_EQ(strips.maStrips[0].mpTexture, nullptr);
    EXPECT_TRUE(black(probe(5, 5)));
    EXPECT_TRUE(green(probe(320, 240)));
}
} // namespace
