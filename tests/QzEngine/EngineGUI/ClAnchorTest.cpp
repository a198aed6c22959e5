/*
 * Checks the positions HUD anchors resolve for an element on a display fixed at 640 x 480. An
 * anchor puts a point of the child, given as a fraction of its size, on a point of the parent, of
 * the display when there is no parent, of another element, or on a pointer. The tests ask the
 * anchor directly, except at the end, where an anchor is attached to a widget and its tick moves
 * that widget.
 */
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"

#include <gtest/gtest.h>

#include "QzEngine/EngineGUI/Anchors/ClCursorAnchor.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "support/HudZoo.h"

namespace
{
class ClAnchorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The display size is static and outlives the test, so it is saved here and put back in
        // TearDown.
        mSaved[0] = ClDisplay::smWidth;
        mSaved[1] = ClDisplay::smHeight;
        ClDisplay::smWidth = 640.0f;
        ClDisplay::smHeight = 480.0f;
    }
    void TearDown() override
    {
        ClDisplay::smWidth = mSaved[0];
        ClDisplay::smHeight = mSaved[1];
    }
    // A parent at (200, 100) sized 400 x 300 and its 100 x 50 child.
    void placeParent(ZooWidget& parent, ZooWidget& child)
    {
        parent.setResolvedSize(400.0f, 300.0f);
        parent.setResolvedPosition(200.0f, 100.0f);
        parent.addChild(&child, nullptr);
        child.setResolvedSize(100.0f, 50.0f);
        // Set once more after the child has joined and been sized, so the parent ends at these
        // figures whatever those calls do to it.
        parent.setResolvedSize(400.0f, 300.0f);
        parent.setResolvedPosition(200.0f, 100.0f);
    }
    float mSaved[2] = {};
};

TEST_F(ClAnchorTest, AParentAnchorPinsAChildPointOnAParentPoint)
{
    struct Case
    {
        float mParent;
        float mChild;
        float mX;
        // On each axis the result is the parent's position plus its fraction of the parent's size,
        // less the child's fraction of its own size. For 0.5, x is 200 + 200 - 50 = 350 and y is
        // 100 + 150 - 25 = 225.
        float mY;
    } const cases[] = {{0.5f, 0.5f, 350.0f, 225.0f}, {1.0f, 1.0f, 500.0f, 350.0f}, {0.0f, 0.0f, 200.0f, 100.0f}};
    for (const Case& c : cases)
    {
        ZooWidget parent, child;
        placeParent(parent, child);
        ClParentAnchor anchor;
        anchor.setParentXPos(c.mParent);
        anchor.setParentYPos(c.mParent);
        anchor.setChildXPos(c.mChild);
        anchor.setChildYPos(c.mChild);
        EXPECT_EQ(anchor.getResolvedXPos(&parent, &child), c.mX) << c.mParent;
        EXPECT_EQ(anchor.getResolvedYPos(&parent, &child), c.mY) << c.mParent;
    }
    // Without a parent the display takes its place.
    ZooWidget root;
    root.setResolvedSize(100.0f, 50.0f);
    ClParentAnchor corner;
    corner.setParentXPos(1.0f);
    corner.setChildXPos(1.0f);
    // The right edges meet at 640 - 100 = 540. The y fractions were not set and start at 0, which
    // gives 0.
    EXPECT_EQ(corner.getResolvedXPos(nullptr, &root), 540.0f);
    EXPECT_EQ(corner.getResolvedYPos(nullptr, &root), 0.0f);
}

TEST_F(ClAnchorTest, ARelativeAnchorTakesTheOverriddenAxisFromAnotherElement)
{
    ZooWidget parent, child, label;
    placeParent(parent, child);
    label.setResolvedSize(10.0f, 10.0f);
    label.setResolvedPosition(20.0f, 30.0f);
    ClRelativeAnchor anchor;
    anchor.setOverrideMode(ClRelativeAnchor::OVERRIDE_Y);
    EXPECT_EQ(anchor.getResolvedYPos(&parent, &child), 100.0f) << "no override element: a parent anchor";
    anchor.setOverrideElement(&label);
    // Only y is overridden, so x stays at the parent's 200 while y becomes the label's 30.
    EXPECT_EQ(anchor.getResolvedXPos(&parent, &child), 200.0f);
    EXPECT_EQ(anchor.getResolvedYPos(&parent, &child), 30.0f);
    anchor.setOverrideMode(ClRelativeAnchor::OVERRIDE_BOTH);
    EXPECT_EQ(anchor.getResolvedXPos(&parent, &child), 20.0f);
    // A relative anchor is not accepted as a parent anchor, even though it acts as one when it has
    // no override element.
    EXPECT_EQ(ClParentAnchor::dynamicCast(&anchor), nullptr);
    EXPECT_EQ(ClRelativeAnchor::dynamicCast(&anchor), &anchor);
    EXPECT_EQ(ClParentAnchor::dynamicCast(nullptr), nullptr);
}

TEST_F(ClAnchorTest, ACursorAnchorFollowsAnActivePointerElseTheCentre)
{
    ZooWidget child;
    child.setResolvedSize(100.0f, 50.0f);
    ClCursorAnchor anchor;
    anchor.setChildXPos(0.5f);
    anchor.setChildYPos(0.5f);
    // Without a pointer the child's middle sits on the display's: 320 - 50 = 270 and 240 - 25 =
    // 215. The 110 and 335 below put it at (160, 360), where the pointer is.
    EXPECT_EQ(anchor.getResolvedXPos(nullptr, &child), 270.0f);
    EXPECT_EQ(anchor.getResolvedYPos(nullptr, &child), 215.0f);
    FakeScreenPointer pointer;
    anchor.setScreenPointer(&pointer);
    EXPECT_EQ(anchor.getResolvedXPos(nullptr, &child), 110.0f);
    EXPECT_EQ(anchor.getResolvedYPos(nullptr, &child), 335.0f);
    pointer.mbActive = false;
    EXPECT_EQ(anchor.getResolvedXPos(nullptr, &child), 270.0f);
    // Its element is placed anew after every tick.
    child.setAnchor(&anchor);
    // Width and height are given as fractions of the display, which keeps the child at 100 x 50.
    child.setWidth(100.0f / 640.0f);
    child.setHeight(50.0f / 480.0f);
    EXPECT_FLOAT_EQ(child.getResolvedYPos(), 215.0f);
    pointer.mbActive = true;
    // The widget keeps its last placement: a pointer turning active does not move it until the
    // anchor ticks.
    EXPECT_FLOAT_EQ(child.getResolvedYPos(), 215.0f);
    anchor.tick(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(child.getResolvedYPos(), 335.0f);
}
} // namespace
