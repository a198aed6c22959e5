#include "Tarvo/GameUI2/Decorators/ClLeafDecorator.h"

#include <gtest/gtest.h>

#include "QzMath/QzMathFunc.h"
#include "support/HudZoo.h"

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
            EXPECT_FLOAT_EQ(leaf.s3 - leaf.s0, 0.25f);
        }
    }
    // No type draws nothing, whatever it is drawn over.
    leaves.setType(ClLeafDecorator::TYPE_NONE, -1);
    EXPECT_EQ(leaves.getLeafCount(), 0);
    EXPECT_EQ(ClLeafDecorator::findInstance(widget.getTopLayer()), &leaves);
}

TEST(ClLeafDecorator, ASeededActivationRepeatsAndUnfoldsInHalfASecond)
{
    ZooWidget widget;
    ClLeafDecorator leaves(&widget);
    leaves.setType(ClLeafDecorator::TYPE_FROM_LEFT, 8);
    QzSetRandomSeed(7);
    leaves.activate();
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
    EXPECT_FLOAT_EQ(leaves.mAnimPoint, 0.5f);
    for (int i = 0; i < leaves.getLeafCount(); ++i)
    {
        // A leaf at rate 2 is in place at half the spray; one at rate 1 only at its end.
        EXPECT_FLOAT_EQ(leaves.getLeafProgress(i), std::min(1.0f, 0.5f * leaves.getLeaf(i).mAnimRate));
    }
    leaves.tick(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(leaves.mAnimPoint, 1.0f);
}
} // namespace
