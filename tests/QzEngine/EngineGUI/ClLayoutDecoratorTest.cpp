/*
 * Checks widget decorators that change size, colour or position, by setting them up on a 640 x 480
 * display and reading back the resolved layout or the colour. Sizes are handed over as fractions
 * and compared in pixels, so the display size of the fixture and the divisors in its helper have
 * to agree. The animated decorators are driven by hand through tick, whose first argument is
 * machine time and whose second is game time. Most expected values are worked out from the elapsed
 * share of a duration, and several cases pin what happens at the end of it.
 */
#include <gtest/gtest.h>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClAspectRatioDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClAutosizeDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClBorderDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClColorLerpDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClScaleDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTranslateDecorator.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "support/HudZoo.h"

namespace
{
// A 640 x 480 display for the layout; restored afterwards.
class ClLayoutDecoratorTest : public testing::Test
{
protected:
    // A widget of `width` x `height` pixels, centred on the display.
    static void size(ClWidget& widget, float width, float height)
    {
        // Widget sizes are fractions, so pixels are divided by the display size: 320 pixels become
        // 320 / 640 = 0.5. For a child widget the result is right only if its parent spans the
        // whole display.
        widget.setWidth(width / 640.0f);
        widget.setHeight(height / 480.0f);
    }

    // Puts a point of the child on a point of the parent, each given as a fraction of its own
    // widget. A child x of 1.0 with a parent x of 0.5 lays the child's right edge on the parent's
    // centre line.
    static void place(ClParentAnchor& anchor, float childX, float childY, float parentX, float parentY)
    {
        anchor.setChildXPos(childX);
        anchor.setChildYPos(childY);
        anchor.setParentXPos(parentX);
        anchor.setParentYPos(parentY);
    }

    // Has to match the 640 and 480 that size() divides by, or the pixel values expected below no
    // longer hold.
    DisplaySize mDisplay{640.0f, 480.0f};
};

TEST_F(ClLayoutDecoratorTest, AnAspectRatioMakesTheWidthFromTheHeight)
{
    // A ratio of 0 switches the rule off and the widget keeps its own 320 pixels. A ratio of 2
    // replaces the width by 2 * 100 = 200 pixels. The height is the input of the rule and stays at
    // 100 in both cases.
    struct Case
    {
        float mRatio;
        float mWidth;
    } const cases[] = {{0.0f, 320.0f}, {2.0f, 200.0f}};
    for (const Case& c : cases)
    {
        ZooWidget widget;
        size(widget, 320.0f, 100.0f);
        ClAspectRatioDecorator aspect(&widget);
        aspect.setAspectRatio(c.mRatio, false);
        EXPECT_FLOAT_EQ(widget.getResolvedWidth(), c.mWidth) << c.mRatio;
        EXPECT_FLOAT_EQ(widget.getResolvedHeight(), 100.0f) << c.mRatio;
    }
}

TEST_F(ClLayoutDecoratorTest, ABorderSpansItsContentAndTheMargins)
{
    ZooTree tree("r(c)");
    size(*tree['c'], 100.0f, 50.0f);
    ClBorderDecorator border(tree['c']);
    // The edges are read after this call. The content of 100 x 50 gains 20 pixels in width and 10
    // in height, and the centre stays at (320, 240), so the margins are equal on opposite sides.
    border.computeSize();
    EXPECT_FLOAT_EQ(border.getRight() - border.getLeft(), 120.0f);
    EXPECT_FLOAT_EQ(border.getBottom() - border.getTop(), 60.0f);
    EXPECT_FLOAT_EQ(0.5f * (border.getLeft() + border.getRight()), 320.0f);
    EXPECT_FLOAT_EQ(0.5f * (border.getTop() + border.getBottom()), 240.0f);
}

// The box shrinks by halving its scale while the content fits, down to the
// smallest fitting scale, then grows by the padding.
TEST_F(ClLayoutDecoratorTest, AutosizeSearchesTheSmallestScaleAtWhichTheContentFits)
{
    // Bounds instead of one exact height, since the result comes from a search. For the full
    // height of 200 pixels, 0.24 to 0.252 means 48 to 50.4 pixels. A box whose content already
    // fails at full size keeps its height, hence 1.0 for both bounds.
    struct Case
    {
        const char* mWhat;
        float mChildWidth; // fractions of the box
        float mChildHeight;
        bool mTwoTouchingChildren;
        float mLow; // the height reached, as a fraction of the full one
        float mHigh;
    } const cases[] = {
        {"content that fits at every scale", 0.5f, 0.5f, false, 0.24f, 0.252f},
        {"content wider than the box at full size", 1.5f, 0.5f, false, 1.0f, 1.0f},
        {"content on the box's edges still fits", 1.0f, 1.0f, false, 0.24f, 0.252f},
        {"siblings that share an edge overlap", 0.5f, 0.5f, true, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        ZooTree tree(c.mTwoTouchingChildren ? "b(xy)" : "b(x)");
        ZooWidget& box = *tree['b'];
        size(box, 400.0f, 200.0f);
        // The two anchors put the right edge of x and the left edge of y on the centre line of the
        // box. With widths of 0.5 each, x covers 0 to 200 pixels of the 400 and y covers 200 to
        // 400: they share an edge without any real overlap, and the search has to count that as a
        // collision.
        ClParentAnchor left;
        ClParentAnchor right;
        place(left, 1.0f, 0.5f, 0.5f, 0.5f);
        place(right, 0.0f, 0.5f, 0.5f, 0.5f);
        tree['x']->setWidth(c.mChildWidth);
        tree['x']->setHeight(c.mChildHeight);
        if (c.mTwoTouchingChildren)
        {
            tree['y']->setWidth(c.mChildWidth);
            tree['y']->setHeight(c.mChildHeight);
            tree['x']->setAnchor(&left);
            tree['y']->setAnchor(&right);
        }
        // Built last, once the box has its size and the children have their sizes and anchors. No
        // further call is made before the height is read. Only the height may change; the width is
        // checked to stay at 400.
        ClAutosizeDecorator autosize(&box);
        const float height = box.getResolvedHeight() / 200.0f;
        EXPECT_GE(height, c.mLow - 1e-5f) << c.mWhat;
        EXPECT_LE(height, c.mHigh + 1e-5f) << c.mWhat;
        EXPECT_FLOAT_EQ(box.getResolvedWidth(), 400.0f) << c.mWhat << ": the width does not fit";
    }
}

TEST_F(ClLayoutDecoratorTest, ColourLerpAndModulationFollowMachineTime)
{
    // Starts with an odd colour so that the expected values can come only from the decorator and
    // not from what the target held before.
    struct Colourable final : InColorableAdapter
    {
        void setColor(const ClColor& colour) override { mColor = colour; }
        ClColor mColor{{1, 2, 3, 4}};
    } colourable;
    ZooWidget widget;
    ClColorLerpDecorator lerp(&widget);
    lerp.setColorable(&colourable);
    lerp.setChangeTime(1.0f);
    // Half of the 1 s change time gives half of 255 in red, 127.5, which is cut to 127. The alpha
    // is at 255 already, so the lerp does not start from the 4 stored in the target.
    lerp.tick(0.5f, 0.0f);
    EXPECT_EQ(colourable.mColor.maRgba[0], 127);
    EXPECT_EQ(colourable.mColor.maRgba[3], 255);
    lerp.tick(0.0f, 5.0f);
    EXPECT_EQ(colourable.mColor.maRgba[0], 127) << "game time does not move it";
    lerp.tick(0.5f, 0.0f);
    EXPECT_EQ(colourable.mColor.mColor, (ClColor{{255, 255, 255, 255}}).mColor);

    // The colour reaches its target at 0.5 s and holds while the alpha goes on.
    ClColorModulationDecorator modulation(&widget);
    modulation.setAlphaModulation(0.0f, 2.0f);
    modulation.setColorModulation(ClVector3d(0.0f, 0.0f, 0.0f), 0.5f);
    // Eight ticks of 0.1 s count as 0.7 s, because one tick's worth of time does not enter the
    // modulation. The alpha runs from 1 to 0 over 2 s and so stands at 1 - 0.7 / 2 = 0.65, while
    // the colour is done after its 0.5 s.
    for (int i = 0; i < 8; ++i)
    {
        modulation.tick(0.1f, 0.0f);
    }
    EXPECT_FLOAT_EQ(modulation.getModulationColor().x, 0.0f);
    EXPECT_NEAR(modulation.getModulationAlpha(), 1.0f - 0.7f / 2.0f, 1e-5f);

    // A delay holds the start values.
    ClColorModulationDecorator delayed(&widget);
    delayed.setDelay(1.0f);
    delayed.setAlphaModulation(0.0f, 1.0f);
    // The four ticks add up to exactly the delay of 1 s, so the alpha must not have moved after
    // the last one either.
    for (int i = 0; i < 4; ++i)
    {
        delayed.tick(0.25f, 0.0f);
        EXPECT_FLOAT_EQ(delayed.getModulationAlpha(), 1.0f) << i;
    }
    // Again one tick is not counted: two ticks of 0.5 s bring the 1 s fade only to its middle. The
    // two long ticks that follow run far past the end, and the alpha has to stop at 0.
    delayed.tick(0.5f, 0.0f);
    delayed.tick(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(delayed.getModulationAlpha(), 0.5f);
    delayed.tick(1.0f, 0.0f);
    delayed.tick(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(delayed.getModulationAlpha(), 0.0f);
}

TEST_F(ClLayoutDecoratorTest, AScaleEndsExactlyAtItsTarget)
{
    ZooWidget widget;
    widget.setWidth(0.5f);
    ClScaleDecorator scale(&widget);
    scale.setScaleWidth(0.8f, 0.3f);
    scale.setScaleHeight(0.25f, 0.3f);
    // Six ticks of 0.07 s make 0.42 s, more than the 0.3 s of the scaling. The exact comparisons
    // below demand that the target itself is stored at the end, without an overshoot or a rounding
    // rest from the added steps.
    for (int i = 0; i < 6; ++i)
    {
        scale.tick(0.07f, 0.0f);
    }
    EXPECT_EQ(widget.getWidth(), 0.8f);
    EXPECT_EQ(widget.getHeight(), 0.25f);
    EXPECT_FLOAT_EQ(widget.getResolvedWidth(), 0.8f * 640.0f) << "the layout follows";
}

TEST_F(ClLayoutDecoratorTest, ATranslateSlidesTheParentAnchorAlongItsEase)
{
    // Progress at half the total time. Ease-in is ahead of the straight line there, ease-out is
    // behind it by the same amount, and the combined mode meets it at 0.5.
    struct Case
    {
        ClTranslateDecorator::ANIM_MODE mMode;
        float mHalfway;
    } const cases[] = {
        {ClTranslateDecorator::ANIM_LERP, 0.5f},
        {ClTranslateDecorator::ANIM_EASEIN, 0.625f},
        {ClTranslateDecorator::ANIM_EASEOUT, 0.375f},
        {ClTranslateDecorator::ANIM_EASEOUT_EASEIN, 0.5f},
    };
    for (const Case& c : cases)
    {
        ZooWidget widget;
        ClParentAnchor anchor;
        place(anchor, 0.0f, 0.0f, 0.0f, 0.0f);
        widget.setAnchor(&anchor);
        ClTranslateDecorator slide(&widget);
        // The parent point moves in x and the child point in y, both from 0 to 1, so one expected
        // number serves both and a mix-up of the axes or the points would show.
        slide.setParentEndPos(1.0f, 0.0f);
        slide.setChildEndPos(0.0f, 1.0f);
        slide.setTotalTime(1.0f);
        slide.setAnimMode(c.mMode);
        slide.tick(0.5f, 0.0f);
        EXPECT_FLOAT_EQ(anchor.getParentXPos(), c.mHalfway) << c.mMode;
        EXPECT_FLOAT_EQ(anchor.getChildYPos(), c.mHalfway) << c.mMode;
        if (c.mMode != ClTranslateDecorator::ANIM_LERP)
        {
            continue;
        }
        // A new child target goes on from where the points are.
        slide.setNewChildTarget(1.0f, 0.0f);
        // A very short tick keeps the points close to where the first slide left them, at 0.5. A
        // slide that began again from its old start would put both near 0 and fail.
        slide.tick(0.01f, 0.0f);
        EXPECT_NEAR(anchor.getParentXPos(), 0.5f, 0.01f);
        EXPECT_NEAR(anchor.getChildYPos(), 0.5f, 0.01f);
        EXPECT_NEAR(anchor.getChildXPos(), 0.0f, 0.02f);
    }

    // Without a parent anchor nothing moves and the clock stands.
    ZooWidget loose;
    ClTranslateDecorator stuck(&loose);
    stuck.setParentEndPos(1.0f, 1.0f);
    stuck.tick(0.5f, 0.0f);
    EXPECT_EQ(loose.getAnchor(), nullptr);
}
} // namespace
