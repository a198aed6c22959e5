/*
 * Checks the vector types: copying, reading big-endian data, lengths, comparison, bounding boxes
 * and arithmetic. A ClVector3d carries a fourth float, mPad, that is not part of its value:
 * assignment leaves the destination's own mPad in place, and comparison ignores it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QzMath/ClVector3d.h"
#include "QzMath/ClVector4d.h"

TEST(ClVector3d, CopiesLeaveTheDestinationPad)
{
    ClVector3d a(1, 2, 3);
    ClVector3d b(4, 5, 6);
    b.mPad = 7.0f;
    b = a;
    EXPECT_EQ(b.mPad, 7.0f);
    EXPECT_TRUE(b == a);

    ClVector3d c(0, 0, 0);
    c.mPad = 9.0f;
    // Going through the packed form and back must not disturb the pad either.
    c = ClVector3d(ClVector3dPacked(a));
    EXPECT_EQ(c.mPad, 9.0f);
    EXPECT_TRUE(c == a);
}

TEST(ClVector3d, FromAPackedVectorInABigEndianImage)
{
    // 1.0, -2.0, 0.5 stored big-endian.
    const uint8_t image[12] = {0x3F, 0x80, 0, 0, 0xC0, 0x00, 0, 0, 0x3F, 0x00, 0, 0};
    // The bytes are viewed in place; converting to ClVector3d puts them into the host's order.
    const ClVector3dPackedBE* stored = reinterpret_cast<const ClVector3dPackedBE*>(image);
    const ClVector3d v(*stored);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 0.5f);
}

TEST(ClVector3d, Magnitudes)
{
    const ClVector3d v(3, 4, 12);
    // The 2D length leaves out z: 3 and 4 give 5, and adding 12 gives 13.
    EXPECT_EQ(v.magnitude2d(), 5.0f);
    EXPECT_EQ(v.magnitude3d(), 13.0f);
}

TEST(ClVector3d, EqualityIsFloatingPointEquality)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        ClVector3d a, b;
        bool equal;
    };
    const Case cases[] = {
        {{0, 0, 0}, {-0.0f, 0, -0.0f}, true},
        {{1, 2, 3}, {1, 2, 3.0000002f}, false},
        {{nan, 0, 0}, {nan, 0, 0}, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a == c.b, c.equal);
    }
}

TEST(ClVector3d, MinMaxGrowsTheTightBox)
{
    const ClVector3d points[] = {{1, 5, -2}, {3, -1, 0}, {1, 5, -2}, {-4, 2, 7}, {3, 2, 7}};
    // Both corners start at a real point. Starting from zero would pull the origin into the box.
    ClVector3d min = points[0];
    ClVector3d max = points[0];
    for (const ClVector3d& p : points)
    {
        p.minMax(min, max);
    }
    EXPECT_TRUE(min == ClVector3d(-4, -1, -2));
    EXPECT_TRUE(max == ClVector3d(3, 5, 7));
}

TEST(ClVector3d, Operators)
{
    ClVector3d v(2, 4, 8);
    v /= 4.0f;
    EXPECT_TRUE(v == ClVector3d(0.5f, 1, 2));
    v += ClVector3d(1, 1, 1);
    v *= 2.0f;
    EXPECT_TRUE(v == ClVector3d(3, 4, 6));
    EXPECT_TRUE(crossProduct3d(ClVector3d(1, 0, 0), ClVector3d(0, 1, 0)) == ClVector3d(0, 0, 1));
    // (2, 4, 6) - (3, 3, 3) = (-1, 1, 3).
    EXPECT_TRUE(2.0f * ClVector3d(1, 2, 3) - ClVector3d(1, 1, 1) * 3.0f == ClVector3d(-1, 1, 3));
}

TEST(ClVector3d, NormalizingAZeroVectorKeepsItZero)
{
    ClVector3d zero(0, 0, 0);
    normalize3d(zero);
    EXPECT_TRUE(zero == ClVector3d(0, 0, 0));
    EXPECT_FALSE(std::isnan(zero.x));
    ClVector3d v(0, 3, 4);
    normalize3d(v);
    EXPECT_NEAR(v.y, 0.6f, 1e-7f);
    EXPECT_NEAR(v.z, 0.8f, 1e-7f);
}

TEST(ClVector4d, FromAPointHasWOne)
{
    const ClVector4d v(ClVector3d(1, 2, 3));
    EXPECT_EQ(v.getW(), 1.0f);
    // The w components give (1 + 1 - 2) * 2 = 0.
    const ClVector4d s = (v + ClVector4d(1, 1, 1, 1) - ClVector4d(0, 0, 0, 2)) * 2.0f;
    EXPECT_EQ(s.x, 4.0f);
    EXPECT_EQ(s.w, 0.0f);
}
