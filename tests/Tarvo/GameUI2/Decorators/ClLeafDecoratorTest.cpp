/*
 * Checks the leaves a decorator sprays around a widget: how many there are, how they unfold over
 * time and where their strips are drawn. Setting the type fixes the count, activating draws random
 * values for the leaves and starts the animation, and ticking moves it from 0 to 1. The drawing
 * test works out each leaf's place, size, alpha and texture corners from the leaf's own values and
 * compares them with the recorded strips.
 */
#include "Tarvo/GameUI2/Decorators/ClLeafDecorator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "QzMath/QzMathFunc.h"
#include "support/HudZoo.h"
#include "support/StripRecorder.h"

namespace
{
TEST(ClLeafDecorator, CountsFollowTheType)
{
    ZooWidget widget;
    ClLeafDecorator leaves(&widget);
    EXPECT_EQ(leaves.getType(), ClLeafDecorator::TYPE_RADIAL);
    EXPECT_EQ(leaves.getLeafCount(), 10);
    struct Case
    {
        ClLeafDecorator::eType mType;
        int mCount;
        int mLeaves;
    } const cases[] = {
        {ClLeafDecorator::TYPE_FROM_LEFT, -1, 20},
        {ClLeafDecorator::TYPE_FROM_RIGHT, 5, 5},
        {ClLeafDecorator::TYPE_RADIAL, 50, 32},
        {ClLeafDecorator::TYPE_RADIAL, -1, 10},
    };
    for (const Case& c : cases)
    {
        leaves.setType(c.mType, c.mCount);
        EXPECT_EQ(leaves.getLeafCount(), c.mLeaves) << c.mType << " " << c.mCount;
        for (int i = 0; i < leaves.getLeafCount(); ++i)
        {
            const ClLeafDecorator::Leaf& leaf = leaves.getLeaf(i);
            EXPECT_GE(leaf.mSize, 0.75f);
            EXPECT_LE(leaf.mSize, 1.0f);
            // Each leaf spans a quarter of the texture's width.
            EXPECT_FLOAT_EQ(leaf.s3 - leaf.s0, 0.25f);
        }
    }
    // No type draws nothing, whatever it is drawn over.
    leaves.setType(ClLeafDecorator::TYPE_NONE, -1);
    EXPECT_EQ(leaves.getLeafCount(), 0);
    // The decorator can still be found through the widget's top layer even when it has no leaves.
    EXPECT_EQ(ClLeafDecorator::findInstance(widget.getTopLayer()), &leaves);
}

TEST(ClLeafDecorator, ASeededActivationRepeatsAndUnfoldsInHalfASecond)
{
    ZooWidget widget;
    ClLeafDecorator leaves(&widget);
    leaves.setType(ClLeafDecorator::TYPE_FROM_LEFT, 8);
    QzSetRandomSeed(7);
    leaves.activate();
    // Copied by value, because the second activation overwrites the leaf in place.
    const ClLeafDecorator::Leaf first = leaves.getLeaf(3);
    QzSetRandomSeed(7);
    leaves.activate();
    EXPECT_FLOAT_EQ(leaves.getLeaf(3).mA, first.mA);
    EXPECT_FLOAT_EQ(leaves.getLeaf(3).mRot, first.mRot);

    EXPECT_FLOAT_EQ(leaves.mAnimPoint, 0.0f);
    for (int i = 0; i < leaves.getLeafCount(); ++i)
    {
        EXPECT_FLOAT_EQ(leaves.getLeafProgress(i), 0.0f);
    }
    // Machine time: a frozen game clock does not hold it.
    leaves.tick(0.25f, 0.0f);
    // The spray takes half a second, so 0.25 seconds give 0.5. A leaf at rate 1.5 would then be at
    // 0.75. The later tick of 0.5 would bring the point to 1.5, and it stops at 1.
    EXPECT_FLOAT_EQ(leaves.mAnimPoint, 0.5f);
    for (int i = 0; i < leaves.getLeafCount(); ++i)
    {
        // A leaf at rate 2 is in place at half the spray; one at rate 1 only at its end.
        EXPECT_FLOAT_EQ(leaves.getLeafProgress(i), std::min(1.0f, 0.5f * leaves.getLeaf(i).mAnimRate));
    }
    leaves.tick(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(leaves.mAnimPoint, 1.0f);
}

// Each leaf is one strip of four corners about its place; the strips share
// the first one's texture set-up up to the last.
TEST(ClLeafDecorator, LeavesDrawAsStripsAboutTheirPlaces)
{
    // Both this size and the recorder are objects with a scope: the recorder has to exist before
    // draw is called, and a new one per case starts with no strips.
    DisplaySize display(640.0f, 480.0f);
    ZooWidget widget;
    widget.setWidth(0.25f);
    widget.setHeight(0.5f);
    ClLeafDecorator leaves(&widget);
    // Centred on the display: 160 x 240 from (240, 120).
    const float x = 240.0f, y = 120.0f, w = 160.0f, h = 240.0f;
    struct Case
    {
        ClLeafDecorator::eType mType;
        float mTime;
    } const cases[] = {{ClLeafDecorator::TYPE_RADIAL, 1.0f},
                       {ClLeafDecorator::TYPE_FROM_LEFT, 0.2f},
                       {ClLeafDecorator::TYPE_FROM_RIGHT, 1.0f}};
    for (const Case& c : cases)
    {
        leaves.setType(c.mType, -1);
        QzSetRandomSeed(3);
        leaves.activate();
        leaves.tick(c.mTime, 0.0f);
        StripRecorder strips;
        leaves.draw();
        ASSERT_FLOAT_EQ(leaves.getResolvedXPos(), x);
        ASSERT_FLOAT_EQ(leaves.getResolvedYPos(), y);
        const int count = leaves.getLeafCount();
        ASSERT_EQ(int(strips.maStrips.size()), count) << c.mType;
        for (int i = 0; i < count; ++i)
        {
            const StripRecorder::Strip& strip = strips.maStrips[size_t(i)];
            const ClLeafDecorator::Leaf& leaf = leaves.getLeaf(i);
            const float p = leaves.getLeafProgress(i);
            ASSERT_EQ(strip.mCount, 4u);
            ASSERT_EQ(strip.maVertices.size(), 4u);
            // The first strip does not share at its beginning and the last does not share at its
            // end. Of 20 leaves, leaf 0 has 0 and 1, leaf 19 has 1 and 0, and those between have 1
            // and 1.
            EXPECT_EQ(strip.mBeginSharing, i > 0 ? 1 : 0) << i;
            EXPECT_EQ(strip.mEndSharing, i < count - 1 ? 1 : 0) << i;
            float cx = 0.0f;
            float cy = 0.0f;
            for (const ClHudVertex& v : strip.maVertices)
            {
                // The mean of the four corners is the leaf's centre whatever its rotation, so the
                // place can be checked without knowing the angle.
                cx += v.mX / 4.0f;
                cy += v.mY / 4.0f;
                // The alpha follows the leaf's own progress and is cut down to a byte: 255 at
                // progress 0.5 gives 127.
                EXPECT_EQ(v.mColor.maRgba[3], uint8_t(float(leaf.mColor.maRgba[3]) * p)) << i;
            }
            // The corners' texture coordinates, in strip order.
            const float uv[4][2] = {{leaf.s0, leaf.t0}, {leaf.s0, leaf.t3}, {leaf.s3, leaf.t0}, {leaf.s3, leaf.t3}};
            for (int k = 0; k < 4; ++k)
            {
                EXPECT_FLOAT_EQ(strip.maVertices[size_t(k)].mU, uv[k][0]);
                EXPECT_FLOAT_EQ(strip.maVertices[size_t(k)].mV, uv[k][1]);
            }
            // Each corner as far from the place as the leaf's half diagonal.
            const float hw = leaves.mAnimPoint * 0.2f * leaf.mSize * h;
            for (const ClHudVertex& v : strip.maVertices)
            {
                EXPECT_NEAR(std::hypot(v.mX - cx, v.mY - cy), std::hypot(hw, 2.0f * hw), 1e-3f) << i;
            }
            if (c.mType == ClLeafDecorator::TYPE_RADIAL)
            {
                // Out from the centre by half the height times the leaf's radius.
                EXPECT_NEAR(std::hypot(cx - (x + w / 2.0f), cy - (y + h / 2.0f)), p * 0.5f * leaf.mA * h, 1e-3f) << i;
            }
            else
            {
                // The leaf starts at the edge its type names and moves sideways to mA, while its
                // height stays fixed. From the right with mA 0.25 and progress 0.5 the fraction is
                // 1 + 0.5 x (0.25 - 1) = 0.625, so cx is 240 + 160 x 0.625 = 340.
                const float from = c.mType == ClLeafDecorator::TYPE_FROM_LEFT ? 0.0f : 1.0f;
                EXPECT_NEAR(cx, x + w * (from + p * (leaf.mA - from)), 1e-3f) << i;
                EXPECT_NEAR(cy, y + h * leaf.mB, 1e-3f) << i;
            }
        }
    }
    leaves.setType(ClLeafDecorator::TYPE_NONE, -1);
    StripRecorder none;
    leaves.draw();
    EXPECT_TRUE(none.maStrips.empty());
}
} // namespace
