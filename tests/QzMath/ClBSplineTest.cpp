#include <gtest/gtest.h>

#include <vector>

#include "QzMath/ClBSpline.h"
#include "support/ExpectVector.h"

namespace
{
TEST(ClBSplineTest, KnotVectorsAreClampedAndUniform)
{
    struct Case
    {
        int mPoints;
        std::vector<float> mKnots;
    };
    const Case cases[] = {
        {4, {0, 0, 0, 0, 1, 1, 1, 1}},
        {5, {0, 0, 0, 0, 0.5f, 1, 1, 1, 1}},
        {7, {0, 0, 0, 0, 0.25f, 0.5f, 0.75f, 1, 1, 1, 1}},
    };
    for (const Case& c : cases)
    {
        std::vector<ClVector3d> points(size_t(c.mPoints), ClVector3d(0, 0, 0));
        ClBSpline spline;
        spline.setSpline(unsigned(c.mPoints), points.data());
        for (size_t i = 0; i < c.mKnots.size(); ++i)
        {
            EXPECT_FLOAT_EQ(spline.getKnot(int(i)), c.mKnots[i]) << c.mPoints << " points, knot " << i;
        }
    }
}

TEST(ClBSplineTest, PointsAlongTheCurveClampTheirParameter)
{
    ClVector3d bezier[4] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 2}};
    ClBSpline spline;
    spline.setSpline(4, bezier);
    // One cubic Bezier segment.
    const ClVector3d middle((0 + 3 * 1 + 3 * 3 + 4) / 8.0f, (0 + 3 * 2 + 3 * 2 + 0) / 8.0f, (0 + 0 + 3 * 1 + 2) / 8.0f);
    expectVector(spline.getPointAlongPath(0.5f), middle, "t 0.5");
    expectVector(spline.getPointAlongPath(0.0f), bezier[0], "t 0");
    expectVector(spline.getPointAlongPath(-2.0f), bezier[0], "t -2");
    expectVector(spline.getPointAlongPath(1.0f), bezier[3], "t 1");
    expectVector(spline.getPointAlongPath(7.0f), bezier[3], "t 7");

    // Several spans: the curve starts and ends on the end points and passes
    // near the middle ones, and is continuous where spans meet.
    ClVector3d zigzag[6] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}};
    spline.setSpline(6, zigzag);
    expectVector(spline.getPointAlongPath(0.0f), zigzag[0], "six points, t 0");
    expectVector(spline.getPointAlongPath(1.0f), zigzag[5], "six points, t 1");
    for (float knot : {1.0f / 3.0f, 2.0f / 3.0f})
    {
        expectVector(spline.getPointAlongPath(knot - 1e-4f), spline.getPointAlongPath(knot + 1e-4f), "knot", 1e-3f);
    }
}

TEST(ClBSplineTest, NearestPointSearchFindsTheParameter)
{
    ClVector3d line[5] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    ClBSpline spline;
    spline.setSpline(5, line);
    ClVector3d point;
    float t = -1.0f;
    // Beyond the end: the refinement reaches 1 though the coarse pass stops short of it.
    spline.getNearestSplinePos(ClVector3d(9, 1, 0), point, t);
    EXPECT_FLOAT_EQ(t, 1.0f);
    expectVector(point, line[4], "beyond the end");
    // On the curve: the point found lies on it, next to the position.
    spline.getNearestSplinePos(ClVector3d(1.7f, 0.5f, 0), point, t);
    EXPECT_NEAR(point.x, 1.7f, 0.01f);
    expectVector(spline.getPointAlongPath(t), point, "the parameter gives the point");

    // Fewer than 4 points: the first point and 0; evaluation answers the first point too.
    spline.setSpline(3, line);
    spline.getNearestSplinePos(ClVector3d(3, 3, 3), point, t);
    EXPECT_FLOAT_EQ(t, 0.0f);
    expectVector(point, line[0], "three points");
    expectVector(spline.getPointAlongPath(0.7f), line[0], "three points, evaluated");

    // A count beyond the knot vector's room is held at 32 points.
    std::vector<ClVector3d> many(40, ClVector3d(1, 1, 1));
    spline.setSpline(40, many.data());
    EXPECT_EQ(spline.getPointCount(), ClBSpline::scMaxPoints);
    expectVector(spline.getPointAlongPath(1.0f), many[31], "forty points");
    spline.clear();
    expectVector(spline.getPointAlongPath(0.5f), ClVector3d(0, 0, 0), "cleared");
}
} // namespace
