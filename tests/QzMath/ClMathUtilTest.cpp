/*
 * Checks angle and point interpolation, headings, the facing test, point to segment distance, the
 * random generators and the easing curves. Most tests run a table of cases through one function
 * and name the failing case. Headings and the facing test share one convention, so one test feeds
 * computed headings back into youInFrontOfMe(). The generators keep state between calls, so a test
 * resets or seeds them before comparing a sequence.
 */
#include <gtest/gtest.h>

#include "QzMath/ClMathUtil.h"
#include "QzMath/QzMathFunc.h"
#include "tests/QzMath/MathExpect.h"

namespace
{

const float scPi = 3.1415927410125732f;

} // namespace

TEST(ClMathUtil, AngleInterpolation)
{
    struct Case
    {
        const char* what;
        float result, expected;
    };
    // From 3 to -3 the short way is 2 pi - 6 = 0.283 forwards, and half of it ends on pi.
    // lerpAngle() does not wrap its result, so 10 stays 10. The angle form of interpolateTowards()
    // moves by the gap times both factors with no limit: a gap of 1 times 2 times 1 lands on 2,
    // past the target.
    const Case cases[] = {
        {"lerpAngle across pi", ClMathUtil::lerpAngle(3.0f, -3.0f, 0.5f), scPi},
        {"lerpAngle short way", ClMathUtil::lerpAngle(0.5f, 1.5f, 0.25f), 0.75f},
        {"lerpAngle a unwrapped", ClMathUtil::lerpAngle(10.0f, 10.0f, 0.5f), 10.0f},
        {"towards across pi", ClMathUtil::interpolateTowards(3.0f, -3.0f, 1.0f, 0.5f), scPi},
        {"towards overshoots", ClMathUtil::interpolateTowards(0.0f, 1.0f, 2.0f, 1.0f), 2.0f},
        // Both ends are wrapped one step first: 4 is taken as 4 - 2 pi.
        {"towards wraps current", ClMathUtil::interpolateTowards(4.0f, 0.0f, 0.5f, 1.0f), (4.0f - 2 * scPi) * 0.5f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.result, c.expected, 1e-6f) << c.what;
    }
}

TEST(ClMathUtil, PointInterpolation)
{
    const ClVector3d from(0, 0, 0);
    const ClVector3d to(3, 4, 0);
    // Unlike the angle form, the point form moves a distance: 2 * 0.5 = 1 unit along a gap of 5,
    // giving (3, 4, 0) / 5.
    expectNear(ClMathUtil::interpolateTowards(from, to, 2.0f, 0.5f), ClVector3d(0.6f, 0.8f, 0), 1e-6f);
    // A step as long as the gap must land on the target exactly, hence the exact comparison.
    EXPECT_TRUE(ClMathUtil::interpolateTowards(from, to, 10.0f, 0.5f) == to);
    EXPECT_TRUE(ClMathUtil::interpolateTowards(from, to, 5.0f, 1.0f) == to);
    // With no gap there is no direction to normalize; a NaN from dividing by zero would fail this
    // comparison.
    EXPECT_TRUE(ClMathUtil::interpolateTowards(to, to, 0.0f, 0.0f) == to);
}

TEST(ClMathUtil, Headings)
{
    struct Case
    {
        ClVector3d to;
        float heading;
    };
    // Heading 0 looks along -y and grows counterclockwise seen from +z, so heading h faces (sin h,
    // -cos h).
    const Case cases[] = {
        {{0, -1, 0}, 0.0f},         {{1, 0, 0}, scPi / 2}, {{0, 1, 0}, scPi},
        {{-1, 0, 0}, 3 * scPi / 2}, {{0, 0, 5}, 0.0f}, // straight up: no horizontal direction
    };
    const ClVector3d origin(0, 0, 0);
    for (const Case& c : cases)
    {
        EXPECT_NEAR(ClMathUtil::computeHeading(origin, c.to), c.heading, 1e-6f) << c.to.x << " " << c.to.y;
        // The heading faces the point it was computed towards.
        if (c.to.z == 0.0f)
        {
            EXPECT_TRUE(ClMathUtil::youInFrontOfMe(c.to, origin, c.heading, 0.01f));
        }
    }
    // This direction is about 1e-7 short of a full turn. Floats near 2 pi are further apart than
    // that, so the heading may round to 2 pi itself and the upper bound has to be inclusive.
    const float h = ClMathUtil::computeHeading(origin, ClVector3d(-1e-7f, -1, 0));
    EXPECT_GE(h, 0.0f);
    EXPECT_LE(h, 2 * scPi);
}

TEST(ClMathUtil, InFront)
{
    struct Case
    {
        const char* what;
        ClVector3d you;
        float heading, halfAngle;
        bool inFront;
    };
    const ClVector3d me(0, 0, 0);
    // The angle is measured in three dimensions: (0, -1, 5) is about 1.37 radians off the heading,
    // though straight ahead on the ground. A point at the same place counts as pi/2 away, so 1.6
    // accepts it and 1.5 does not.
    const Case cases[] = {
        {"ahead", {0, -5, 0}, 0.0f, 0.5f, true},
        {"behind", {0, 5, 0}, 0.0f, 0.5f, false},
        {"beside, wide angle", {5, 0, 0}, 0.0f, 1.6f, true},
        {"beside, narrow angle", {5, 0, 0}, 0.0f, 1.5f, false},
        {"ahead but far above", {0, -1, 5}, 0.0f, 0.5f, false},
        {"same point, half angle above pi/2", {0, 0, 0}, 0.0f, 1.6f, true},
        {"same point, half angle below pi/2", {0, 0, 0}, 0.0f, 1.5f, false},
        // The cosine of this point dead ahead rounds past 1.
        {"dead ahead, rounded", {0.000781121955f, -2.1099999f, 0}, 0.000370199967f, 0.5f, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ClMathUtil::youInFrontOfMe(c.you, me, c.heading, c.halfAngle), c.inFront) << c.what;
    }
}

TEST(ClMathUtil, DistanceToSegment)
{
    struct Case
    {
        ClVector3d p, a, b;
        float distanceSquared;
    };
    // Past an end the distance runs to that end point: (3, 1, 0) to (1, 0, 0) gives 4 + 1 = 5. A
    // segment of no length is treated as its single point, 1 + 4 + 1 = 6.
    const Case cases[] = {
        {{0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, 1.0f},
        {{3, 1, 0}, {-1, 0, 0}, {1, 0, 0}, 5.0f},
        {{-3, 0, 2}, {-1, 0, 0}, {1, 0, 0}, 8.0f},
        {{2, 3, 0}, {1, 1, 1}, {1, 1, 1}, 6.0f}, // degenerate segment
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(ClMathUtil::distanceSquaredPointToLineSegment(c.p, c.a, c.b), c.distanceSquared, 1e-6f);
    }
}

TEST(ClMathUtil, GeneratorsStartWithTheirKnownSequences)
{
    ClMathUtil::resetGenerators();
    const float randf[] = {0.47213593f, 0.55713379f, 0.63906753f};
    for (float expected : randf)
    {
        EXPECT_NEAR(ClMathUtil::randf(), expected, 1e-8f);
    }
    const float twister[] = {0.19151945f, 0.49766368f, 0.62210876f};
    for (float expected : twister)
    {
        EXPECT_NEAR(ClMathUtil::mtGetFloat(), expected, 1e-8f);
    }

    // The twister's self-seeding is what gives the sequence again.
    ClMathUtil::resetGenerators();
    // No randf() call precedes this draw, unlike the first time, so the equal value also shows
    // that the two generators do not advance each other.
    EXPECT_NEAR(ClMathUtil::mtGetFloat(), twister[0], 1e-8f);
    for (int i = 0; i < 2000; ++i)
    {
        const float f = ClMathUtil::mtGetFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
}

TEST(QzMathFunc, RandfFromAGivenSeed)
{
    QzSetRandomSeed(1489853723u);
    const float expected[] = {0.855611205f, 0.0328681022f, 0.173958182f};
    for (float e : expected)
    {
        EXPECT_EQ(QzRandf(), e);
    }

    // States within 64 of 2^31 round to exactly 1.
    struct Case
    {
        uint32_t seed;
        float result;
    };
    // The last result is 1 - 2^-24, the largest float below 1. Since 1 itself can come out, code
    // that scales QzRandf() to an index must allow for the upper end.
    const Case ends[] = {{3593108736u, 1.0f}, {3713711479u, 1.0f}, {3442929472u, 0.99999994f}};
    for (const Case& c : ends)
    {
        QzSetRandomSeed(c.seed);
        EXPECT_EQ(QzRandf(), c.result) << c.seed;
    }
}

TEST(QzMathFunc, EasingCurves)
{
    struct Case
    {
        float (*curve)(float);
        float x, y;
    };
    // Input outside 0 to 1 is held at the nearer end.
    const Case cases[] = {
        {QzSmoothStep, 0.5f, 0.5f}, {QzEaseIn, 0.5f, 0.625f},    {QzEaseOut, 0.5f, 0.375f},  {QzSmoothStep, 0.0f, 0.0f},
        {QzSmoothStep, 1.0f, 1.0f}, {QzSmoothStep, -3.0f, 0.0f}, {QzSmoothStep, 7.0f, 1.0f}, {QzEaseIn, 0.0f, 0.0f},
        {QzEaseIn, 1.0f, 1.0f},     {QzEaseIn, -1.0f, 0.0f},     {QzEaseIn, 2.0f, 1.0f},     {QzEaseOut, 0.0f, 0.0f},
        {QzEaseOut, 1.0f, 1.0f},    {QzEaseOut, -0.1f, 0.0f},    {QzEaseOut, 1.1f, 1.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.curve(c.x), c.y) << c.x;
    }

    // Slopes at the ends, by secants over e (curvature error below 3e).
    const float e = 1e-3f;
    // By these slopes QzEaseIn sets off at full speed and comes to rest, while QzEaseOut starts
    // from rest and arrives at full speed.
    EXPECT_NEAR(QzEaseIn(e) / e, 1.0f, 3e-3f);
    EXPECT_NEAR((1.0f - QzEaseIn(1.0f - e)) / e, 0.0f, 3e-3f);
    EXPECT_NEAR(QzEaseOut(e) / e, 0.0f, 3e-3f);
    EXPECT_NEAR((1.0f - QzEaseOut(1.0f - e)) / e, 1.0f, 3e-3f);
}
