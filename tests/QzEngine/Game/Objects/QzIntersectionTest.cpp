/*
 * Checks the intersection routines on shapes placed so that the answers can be worked out by hand.
 * Times are fractions of the motion vector: 0 is the start, 1 the end, and a negative value lies
 * before the start. Several tests walk a table of cases and compare the hit flag first, then the
 * time where there is a hit. Oriented boxes are built by boxAt and described by half extents along
 * their own axes.
 */
#include "QzEngine/Game/Objects/QzIntersection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "QzEngine/Game/Physics/BoundingInfo.h"
#include "support/ExpectVector.h"

namespace
{
// Turns about z first and moves afterwards, so the centre lands where asked whatever the heading.
ClMatrix boxAt(const ClVector3d& centre, float heading = 0.0f)
{
    ClMatrix m;
    m.loadIdentity();
    m.rotateZ(heading);
    m.translate(centre);
    return m;
}

} // namespace

TEST(QzIntersectionTest, Roots)
{
    struct Case
    {
        float a, b, c;
        bool ok;
        float first, second;
    };
    // The larger root comes first. With a = 0 the equation is linear and its one root, 4 / 2 = 2,
    // fills both outputs; 0, 0, 1 has no root, and 1, 0, 4 has a discriminant of -16.
    const Case cases[] = {
        {1, 0, -4, true, 2, -2},
        {0, 2, -4, true, 2, 2},
        {0, 0, 1, false, 0, 0},
        {1, 0, 4, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        float first = 0, second = 0;
        EXPECT_EQ(QzCalculateRoots(c.a, c.b, c.c, first, second), c.ok) << c.a << " " << c.b << " " << c.c;
        if (c.ok)
        {
            EXPECT_FLOAT_EQ(first, c.first);
            EXPECT_FLOAT_EQ(second, c.second);
        }
    }
}

TEST(QzIntersectionTest, MovingSpheresAndCircles)
{
    struct Case
    {
        const char* mpName;
        ClVector3d mA, mMotionA, mB, mMotionB;
        bool mHit;
        float mT;
    };
    const ClVector3d zero(0, 0, 0);
    // The radii add up to 2. Closing from 4 apart with a motion of 4 gives contact after half of
    // it. When already overlapping at distance 1 and parting, the time is that of separation, 1 +
    // t = 2. The miss passes at distance 3.
    const Case cases[] = {
        {"closing", zero, ClVector3d(4, 0, 0), ClVector3d(4, 0, 0), zero, true, 0.5f},
        {"parting while overlapping", zero, ClVector3d(-1, 0, 0), ClVector3d(1, 0, 0), zero, true, 1.0f},
        {"no relative motion, overlapping", zero, zero, ClVector3d(1, 0, 0), zero, false, 0},
        {"no relative motion, apart", zero, zero, ClVector3d(5, 0, 0), zero, false, 0},
        {"missing", zero, ClVector3d(4, 0, 0), ClVector3d(4, 3, 0), zero, false, 0},
    };
    for (const Case& c : cases)
    {
        float t = -1;
        EXPECT_EQ(QzIsSphereCollision(c.mA, c.mMotionA, 1, c.mB, c.mMotionB, 1, t), c.mHit) << c.mpName;
        if (c.mHit)
        {
            EXPECT_FLOAT_EQ(t, c.mT) << c.mpName;
        }
    }
    // Circles ignore z, and report a negative time when they overlap at the start.
    float t = 0;
    EXPECT_TRUE(QzIsCircleIntersection(ClVector3d(0, 0, 0), ClVector3d(4, 0, 9), 1, ClVector3d(4, 0, -50),
                                       ClVector3d(0, 0, 0), 1, t));
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_TRUE(QzIsCircleIntersection(ClVector3d(0, 0, 0), ClVector3d(1, 0, 0), 1, ClVector3d(1, 0, 0),
                                       ClVector3d(0, 0, 0), 1, t));
    // The centres are 1 apart and close by 1, so distance 2 was passed at t = -1.
    EXPECT_LT(t, 0.0f);
}

TEST(QzIntersectionTest, ClipLineKeepsThePositiveSide)
{
    const ClVector3d segment[2] = {ClVector3d(0, 0, -1), ClVector3d(0, 0, 1)};
    ClVector3d out[2];
    // Points where n . p + d is positive are kept, so d = 0 cuts at the origin, -5 drops the whole
    // segment and 5 keeps it.
    ASSERT_EQ(QzClipLine(ClVector3d(0, 0, 1), 0.0f, segment, out), 2);
    expectVector(out[0], ClVector3d(0, 0, 0), "crossing");
    expectVector(out[1], ClVector3d(0, 0, 1), "end");
    EXPECT_EQ(QzClipLine(ClVector3d(0, 0, 1), -5.0f, segment, out), 0);
    ASSERT_EQ(QzClipLine(ClVector3d(0, 0, 1), 5.0f, segment, out), 2);
    expectVector(out[0], segment[0], "all kept");
}

TEST(QzIntersectionTest, CylinderAndClosestPoint)
{
    // The range holds bottom, top and radius: 0, 4 and 1.
    ClVector3d axis(0, 0, 0), range(0, 4, 1), normal(7, 7, 7);
    float t = -1;
    // Dropping straight onto the top face: the vertical case, t = 0.
    EXPECT_TRUE(QzIsCylinderIntersection(ClVector3d(0.5f, 0, 6), ClVector3d(0, 0, -3), 0, axis, range, normal, t));
    // The top face at z = 4 would be reached at 2/3 of the motion, but a path parallel to the axis
    // reports 0.
    EXPECT_FLOAT_EQ(t, 0.0f);
    expectVector(normal, ClVector3d(7, 7, 7), "the normal is not written");
    // From the side at mid height.
    EXPECT_TRUE(QzIsCylinderIntersection(ClVector3d(-5, 0, 2), ClVector3d(8, 0, 0), 0, axis, range, normal, t));
    EXPECT_FLOAT_EQ(t, 0.5f);
    // This path passes above the top at 4, and the next one runs 3 to the side of a radius of 1.
    EXPECT_FALSE(QzIsCylinderIntersection(ClVector3d(-5, 0, 9), ClVector3d(8, 0, 0), 0, axis, range, normal, t));
    EXPECT_FALSE(QzIsCylinderIntersection(ClVector3d(-5, 3, 2), ClVector3d(8, 0, 0), 0, axis, range, normal, t));

    struct Case
    {
        ClVector3d mPoint, mClosest;
    };
    const Case cases[] = {{{-3, 1, 0}, {0, 0, 0}}, {{5, 2, 0}, {5, 0, 0}}, {{15, -2, 0}, {10, 0, 0}}};
    for (const Case& c : cases)
    {
        expectVector(QzClosestPointOnSegment(ClVector3d(0, 0, 0), ClVector3d(10, 0, 0), c.mPoint), c.mClosest,
                     "closest");
    }
    // The second argument is the vector along the segment, not its far end, so zero makes a
    // segment of one point.
    expectVector(QzClosestPointOnSegment(ClVector3d(1, 2, 3), ClVector3d(0, 0, 0), ClVector3d(9, 9, 9)),
                 ClVector3d(1, 2, 3), "zero-length segment");
}

TEST(QzIntersectionTest, SpheresAgainstOrientedBoxes)
{
    const ClMatrix box = boxAt(ClVector3d(10, 0, 0), 1.5707963f);
    const ClVector3d extents(1, 2, 3); // along the turned axes: 2 wide in world x
    ClVector3d normal;
    float t = 0;
    // Along world +x into the face at x = 8 (local -y after the turn).
    ASSERT_TRUE(QzIsOBBCollision(ClVector3d(0, 0, 0), ClVector3d(10, 0, 0), 0.0f, box, extents, normal, t));
    // After the quarter turn the half extent of 2 lies along world x, so the near face is at 8 and
    // t is 8 / 10. A radius of 1 brings contact forward to 7 / 10.
    EXPECT_NEAR(t, 0.8f, 1e-5f);
    // The normal is given in the frame of the box, where the entered face is one of the y faces.
    EXPECT_NEAR(std::fabs(normal.y), 1.0f, 1e-5f);
    ASSERT_TRUE(QzIsOBBCollision(ClVector3d(0, 0, 0), ClVector3d(10, 0, 0), 1.0f, box, extents, normal, t));
    EXPECT_NEAR(t, 0.7f, 1e-5f);
    // Zero motion, parallel outside its slab, pointing away.
    EXPECT_FALSE(QzIsOBBCollision(ClVector3d(0, 0, 0), ClVector3d(0, 0, 0), 0.0f, box, extents, normal, t));
    EXPECT_FALSE(QzIsOBBCollision(ClVector3d(0, 5, 0), ClVector3d(20, 0, 0), 0.0f, box, extents, normal, t));
    EXPECT_FALSE(QzIsOBBCollision(ClVector3d(0, 0, 0), ClVector3d(-10, 0, 0), 0.0f, box, extents, normal, t));
    // Starting deep inside: only the intersection form answers.
    const ClMatrix plain = boxAt(ClVector3d(0, 0, 0));
    const ClVector3d big(10, 10, 10);
    EXPECT_FALSE(QzIsOBBCollision(ClVector3d(0, 0, 0), ClVector3d(1, 0, 0), 0.0f, plain, big, normal, t));
    EXPECT_TRUE(QzIsOBBIntersection(ClVector3d(0, 0, 0), ClVector3d(1, 0, 0), 0.0f, plain, big, normal, t));
    // The entry face at x = -10 lies behind the start, hence a negative time.
    EXPECT_LT(t, 0.0f);
}

TEST(QzIntersectionTest, PlaneSetFormMatchesTheBoxFrame)
{
    // A unit box at (5, 0, 0) as corners and face normals.
    ClVector3dPacked corners[8];
    const float c[8][3] = {{4, -1, -1}, {4, 1, -1},  {4, 1, 1},  {4, -1, 1},
                           {6, 1, -1},  {6, -1, -1}, {6, -1, 1}, {6, 1, 1}};
    for (int i = 0; i < 8; ++i)
    {
        corners[i] = ClVector3dPacked(c[i][0], c[i][1], c[i][2]);
    }
    const ClVector3dPacked normals[6] = {ClVector3dPacked(-1, 0, 0), ClVector3dPacked(1, 0, 0),
                                         ClVector3dPacked(0, 1, 0),  ClVector3dPacked(0, -1, 0),
                                         ClVector3dPacked(0, 0, -1), ClVector3dPacked(0, 0, 1)};
    BoundingInfo info;
    info.setObjectAligned(corners, normals);
    expectVector(info.mCenter, ClVector3d(5, 0, 0), "centre");
    EXPECT_FLOAT_EQ(info.mRadius, std::sqrt(3.0f));
    // The stored distance is -(n . p): for the normal (-1, 0, 0) and the face at x = 4 it is 4.
    EXPECT_FLOAT_EQ(info.maPlaneDistances[0], 4.0f);
    ClVector3d start(0, 0, 0), motion(10, 0, 0), normal;
    float t = 0;
    ASSERT_TRUE(QzIsOBBCollision(start, motion, 0.5f, info, normal, t));
    EXPECT_NEAR(t, 0.35f, 1e-5f);
    expectVector(normal, ClVector3d(-1, 0, 0), "world normal of the entering face");
}

TEST(QzIntersectionTest, EllipsoidPenetratingABox)
{
    const ClMatrix box = boxAt(ClVector3d(0, 0, 0));
    const ClVector3d extents(1, 1, 1), radii(1, 1, 2);
    ClVector3d normal;
    // Overlapping the +x face, having come from farther out.
    ASSERT_TRUE(QzIsOBBPenetrating(ClVector3d(1.5f, 0, 0), ClVector3d(-0.5f, 0, 0), radii, box, extents, normal));
    // The second vector is the motion that led here, so the centre came from x = 2. It is 1.5 away
    // now, within the reach of 1 + 1 on x.
    expectVector(normal, ClVector3d(1, 0, 0), "out through +x");
    // Clear of the box.
    EXPECT_FALSE(QzIsOBBPenetrating(ClVector3d(2.5f, 0, 0), ClVector3d(-0.5f, 0, 0), radii, box, extents, normal));
    // Centre inside now and before: nothing to push out along.
    EXPECT_FALSE(QzIsOBBPenetrating(ClVector3d(0, 0, 0), ClVector3d(0.1f, 0, 0), radii, box, extents, normal));
    // Centre inside now, outside before: pushed back against the motion.
    ASSERT_TRUE(QzIsOBBPenetrating(ClVector3d(0, 0, 0), ClVector3d(0, 0, -5), radii, box, extents, normal));
    expectVector(normal, ClVector3d(0, 0, 1), "against the motion");
}

TEST(QzIntersectionTest, OrientedBoxPairs)
{
    const ClVector3d e(1, 1, 1);
    struct Case
    {
        const char* mpName;
        ClMatrix mB;
        bool mHit;
    };
    // The reach along x is 1 + 1 = 2 when aligned and 1 + 1.414 when one box is turned by 45
    // degrees, so 2.2 overlaps and 2.5 does not. Exact contact counts as a hit.
    const Case cases[] = {
        {"identical", boxAt(ClVector3d(0, 0, 0)), true},
        {"apart on x", boxAt(ClVector3d(2.5f, 0, 0)), false},
        {"touching faces", boxAt(ClVector3d(2, 0, 0)), true},
        {"turned, corner in", boxAt(ClVector3d(2.2f, 0, 0), 0.785398f), true},
        {"turned, apart", boxAt(ClVector3d(2.5f, 0, 0), 0.785398f), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(QzIsOBBOBBIntersection(boxAt(ClVector3d(0, 0, 0)), e, c.mB, e), c.mHit) << c.mpName;
    }
}
