/*
 * Checks a view frustum built from a field of view or from a region of the screen: its corners,
 * its six planes, box and sphere visibility, and polygon clipping. The fixture builds an identity
 * view before each test, so world and view coordinates agree until a test calls build() with
 * another matrix. The frustum takes its shape from initialize() and its place in the world from
 * tick(), in that order. A plane's distance is negative on the inner side, and the checks on
 * points and clipped vertices rest on that sign.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "QzMath/ClFrustum.h"
#include "tests/QzMath/MathExpect.h"

namespace
{

// fov 1, aspect 4:3, near 1, far 100; view space x right, y forward, z up.
class ClFrustumTest : public testing::Test
{
protected:
    void build(const ClMatrix& viewToWorld)
    {
        // Box tests pass the matrix again, so the copy kept here has to be the one given to
        // tick().
        mViewToWorld = viewToWorld;
        mFrustum.initialize(1.0f, 4.0f / 3.0f, 1.0f, 1.0f, 100.0f);
        mFrustum.tick(viewToWorld);
    }
    void SetUp() override { build(identityMatrix()); }

    // Largest signed distance to the six planes: at most 0 means inside.
    float outside(const ClVector3d& p) const
    {
        // Being outside one plane is enough to be outside the frustum, so the largest distance
        // decides. Past an edge or corner it can be smaller than the true distance to the frustum.
        float d = mFrustum.maPlane[0].distance(p);
        for (const ClPlane& plane : mFrustum.maPlane)
        {
            d = std::max(d, plane.distance(p));
        }
        return d;
    }

    ClMatrix mViewToWorld;
    ClFrustum mFrustum;
};

ClMatrix tilted()
{
    // Both turns are appended, so the view is first tilted about x and then swung about the
    // world's z; swapping them gives a different view.
    ClMatrix m = identityMatrix();
    m.rotateX(0.6f);
    m.rotateZ(0.785f);
    return m;
}

} // namespace

TEST_F(ClFrustumTest, ReferencePointIsInsideEveryPlane)
{
    const ClMatrix views[] = {identityMatrix(), rigidMatrix(), tilted()};
    for (const ClMatrix& view : views)
    {
        build(view);
        for (const ClPlane& plane : mFrustum.maPlane)
        {
            EXPECT_LT(plane.distance(mFrustum.mWorldReferenceVertex), 0.0f);
        }
        // The reference point lies halfway in depth, (100 - 1) / 2 = 49.5 from the near plane (0)
        // and from the far plane (1). A rigid view matrix keeps distances, so the figure holds for
        // the three views.
        EXPECT_NEAR(mFrustum.maPlane[1].distance(mFrustum.mWorldReferenceVertex), -49.5f, 2e-5f);
        EXPECT_NEAR(mFrustum.maPlane[0].distance(mFrustum.mWorldReferenceVertex), -49.5f, 2e-5f);
    }
}

TEST_F(ClFrustumTest, CornersOfTheView)
{
    // tan(0.5) = 0.54630249
    expectNear(mFrustum.maLocalVertex[0], ClVector3d(-0.72840333f, 1, 0.54630249f), 1e-6f);
    // The angle spans the full height: half the height at depth 1 is tan(0.5), and half the width
    // is 4/3 of that, 0.7284. Far corners are 100 times as large. Vertices 0 to 3 are near and 4
    // to 7 far, each set running upper left, upper right, lower right, lower left.
    expectNear(mFrustum.maLocalVertex[6], ClVector3d(72.840333f, 100, -54.630249f), 1e-4f);
    expectNear(mFrustum.mMaximum, ClVector3d(72.840333f, 100, 54.630249f), 1e-4f);
}

TEST_F(ClFrustumTest, BoxVisibility)
{
    struct Case
    {
        const char* what;
        ClVector3d minimum, maximum;
        int result, flags;
    };
    // Result 0 is outside, 1 crossing and 2 wholly inside. The flag bits are 1 near, 2 far, 4 top,
    // 8 right, 16 bottom and 32 left, so a box around everything gives 63. The last box passes the
    // bounds, since its x stays below 72.84, but at y = 30 the view only reaches x = 30 * 0.7284 =
    // 21.9. Its flags of -1 mean they are not compared.
    const Case cases[] = {
        {"around the reference point", {-1, 49.5f, -1}, {1, 51.5f, 1}, 2, 0},
        {"right of the bounds", {80, 10, -1}, {90, 20, 1}, 0, 8},
        {"left of the bounds", {-90, 10, -1}, {-80, 20, 1}, 0, 32},
        {"beyond the bounds", {-1, 120, -1}, {1, 130, 1}, 0, 2},
        {"behind the bounds", {-1, -20, -1}, {1, -10, 1}, 0, 1},
        {"above the bounds", {-1, 10, 60}, {1, 20, 70}, 0, 4},
        {"below the bounds", {-1, 10, -70}, {1, 20, -60}, 0, 16},
        {"straddling the near plane", {-0.1f, 0.5f, -0.1f}, {0.1f, 1.5f, 0.1f}, 1, 1},
        {"straddling the right plane", {30, 40, -1}, {40, 50, 1}, 1, 8},
        {"enclosing the frustum", {-1000, -1000, -1000}, {1000, 1000, 1000}, 1, 63},
        {"inside the bounds, outside the right plane", {60, 20, -1}, {70, 30, 1}, 0, -1},
    };
    for (const Case& c : cases)
    {
        int flags = -99;
        EXPECT_EQ(mFrustum.isBoundingBoxVisible(c.minimum, c.maximum, flags, mViewToWorld), c.result) << c.what;
        if (c.flags >= 0)
        {
            EXPECT_EQ(flags, c.flags) << c.what;
        }
    }
}

TEST_F(ClFrustumTest, SilhouetteRejectsABoxThatCrossesEveryPlane)
{
    build(tilted());
    const ClVector3d minimum(-7, -30, -13);
    const ClVector3d maximum(17, -6, 10);
    // Each plane alone lets the box through...
    for (int k = 0; k < 6; ++k)
    {
        ClVector3d nearest;
        // This is the box corner lying deepest on the inner side of plane k. A plane can reject a
        // box by itself only when even this corner has a positive distance.
        mFrustum.createBoundingBoxVertex(mFrustum.maPlaneVerts[k].mNVertexIndex, minimum, maximum, nearest);
        EXPECT_LE(mFrustum.maPlane[k].distance(nearest), 0.0f) << k;
    }
    // ...yet no point of it lies inside.
    for (int i = 0; i <= 8; ++i)
    {
        for (int j = 0; j <= 8; ++j)
        {
            for (int k = 0; k <= 8; ++k)
            {
                const ClVector3d p(-7 + 3.0f * i, -30 + 3.0f * j, -13 + 23.0f / 8 * k);
                EXPECT_GT(outside(p), 0.5f);
            }
        }
    }
    int flags;
    EXPECT_EQ(mFrustum.isBoundingBoxVisible(minimum, maximum, flags, mViewToWorld), 0);
    // Moved into the view it is seen again.
    const ClVector3d shift = mFrustum.mWorldReferenceVertex - ClVector3d(5, -18, -1.5f);
    // The shift moves the box's centre, (5, -18, -1.5), onto the reference point. Crossing and
    // wholly inside both count as seen here.
    EXPECT_NE(mFrustum.isBoundingBoxVisible(minimum + shift, maximum + shift, flags, mViewToWorld), 0);
}

TEST_F(ClFrustumTest, SphereVisibility)
{
    struct Case
    {
        ClVector3d centre;
        float radius;
        bool visible;
    };
    // A sphere is seen while its centre is no more than its radius beyond a plane: y = 100.5 is
    // 0.5 past the far plane, so radius 1 passes and 0.4 fails.
    const Case cases[] = {
        {{0, 50, 0}, 0.1f, true},      {{0, 100.5f, 0}, 1.0f, true}, // just beyond the far plane, within the radius
        {{0, 100.5f, 0}, 0.4f, false}, {{0, 0.5f, 0}, 0.6f, true},
        {{0, 0.5f, 0}, 0.4f, false},   {{-80, 50, 0}, 1.0f, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(mFrustum.isSphereVisible(c.centre, c.radius), c.visible) << c.centre.x << " " << c.centre.y;
    }
}

TEST_F(ClFrustumTest, BoundingBoxCorners)
{
    const ClVector3d minimum(-1, -2, -3);
    const ClVector3d maximum(4, 5, 6);
    ClVector3d out;
    // The index is read as three bits, one per axis. 5 is binary 101, so x and z come from the
    // maximum and y, the middle bit, from the minimum.
    mFrustum.createBoundingBoxVertex(5, minimum, maximum, out);
    EXPECT_TRUE(out == ClVector3d(4, -2, 6));
    mFrustum.createBoundingBoxVertex(0, minimum, maximum, out);
    EXPECT_TRUE(out == minimum);
    const int outOfRange[] = {-1, 8};
    for (int index : outOfRange)
    {
        // An index outside 0 to 7 must leave the output alone, which the 9s reveal.
        out.set(9, 9, 9);
        mFrustum.createBoundingBoxVertex(index, minimum, maximum, out);
        EXPECT_TRUE(out == ClVector3d(9, 9, 9));
    }
}

TEST_F(ClFrustumTest, Clipping)
{
    struct Case
    {
        const char* what;
        std::vector<ClVector3d> polygon;
        int count;
        bool nearCut;
        bool unchanged;
    };
    // Cutting off one corner of a triangle leaves 4 vertices, cutting off two leaves 3. A vertex
    // 0.0005 outside the near plane is within the tolerance and stays, yet both of its edges still
    // add a crossing point, hence 5. Fewer than three vertices give 0.
    const Case cases[] = {
        {"inside", {{0, 10, 0}, {1, 20, 0}, {0, 20, 1}}, 3, false, true},
        {"crossing near", {{0, 0.5f, 0}, {0.2f, 5, 0}, {-0.2f, 5, 0}}, 4, true, false},
        {"crossing far", {{0, 90, 0}, {1, 110, 0}, {-1, 110, 0}}, 3, false, false},
        {"outside", {{0, -10, 0}, {1, -20, 0}, {0, -20, 1}}, 0, false, false},
        {"one vertex within tolerance outside near", {{0, 0.9995f, 0}, {0.2f, 5, 0}, {-0.2f, 5, 0}}, 5, true, false},
        {"touching near at a vertex", {{0, 1, 0}, {0.2f, 5, 0}, {-0.2f, 5, 0}}, 3, false, true},
        {"degenerate, two vertices", {{0, 10, 0}, {0, 20, 0}}, 0, false, false},
    };
    for (const Case& c : cases)
    {
        std::vector<ClVector3d> vertices = c.polygon;
        // clip() works in place and can return more vertices than it was given, so the array needs
        // spare room beyond the polygon.
        vertices.resize(c.polygon.size() + 6, ClVector3d(0, 0, 0));
        // Starting from the opposite value proves that clip() writes the flag in both outcomes.
        bool nearCut = !c.nearCut;
        const int count = mFrustum.clip(static_cast<int>(c.polygon.size()), vertices.data(), nearCut);
        EXPECT_EQ(count, c.count) << c.what;
        EXPECT_EQ(nearCut, c.nearCut) << c.what;
        for (int i = 0; i < count; ++i)
        {
            EXPECT_LE(outside(vertices[i]), 0.0011f) << c.what << " vertex " << i;
        }
        if (c.unchanged)
        {
            for (int i = 0; i < 3; ++i)
            {
                EXPECT_TRUE(vertices[i] == c.polygon[i]) << c.what;
            }
        }
    }
    // The last two cases report no near cut, yet the member is still 1: it stays set once a
    // polygon has been cut, and two cuts do not count up.
    EXPECT_EQ(mFrustum.mPolyIntersectedNearPlane, 1);
}

TEST_F(ClFrustumTest, ClippingNearTheCornersStaysWithinTheArray)
{
    // Each vertex lies within the inside tolerance of several planes, so
    // passes add more than one vertex each.
    build(tilted());
    const ClVector3d triangle[3] = {{-0.285431892f, 1.31702447f, 0.113553472f},
                                    {-8.29388046f, -1.40549874f, 9.56490898f},
                                    {-0.846300304f, -0.11379306f, 1.01527822f}};
    std::vector<ClVector3d> vertices(triangle, triangle + 3);
    vertices.resize(9, ClVector3d(0, 0, 0));
    bool nearCut;
    const int count = mFrustum.clip(3, vertices.data(), nearCut);
    EXPECT_LE(count, 9);
    EXPECT_GE(count, 3);
    for (int i = 0; i < count; ++i)
    {
        EXPECT_LE(outside(vertices[i]), 0.002f) << i;
    }
}

TEST(ClFrustum, RegionOfTheScreen)
{
    ClFrustum full;
    full.initialize(1.0f, 4.0f / 3.0f, 1.0f, 1.0f, 100.0f);
    ClVector3d corners[8];
    for (int i = 0; i < 8; ++i)
    {
        // Dividing a corner by its y brings it to depth 1, the depth at which the region's limits
        // are given.
        corners[i] = full.maLocalVertex[i] * (1.0f / full.maLocalVertex[i].y);
    }

    // The right half of the upper half of the screen.
    ClFrustum region;
    const ClVector3d min(0, 1, 0);
    const ClVector3d max = corners[1];
    region.initialize(1.0f, 100.0f, min, max, corners);
    // The near corners stay those of the full view; only the far ones are narrowed to the region.
    for (int i = 0; i < 4; ++i)
    {
        expectNear(region.maLocalVertex[i], full.maLocalVertex[i], 1e-6f);
    }
    expectNear(region.maLocalVertex[4], ClVector3d(0, 100, max.z * 100), 1e-4f);
    expectNear(region.maLocalVertex[5], full.maLocalVertex[5], 1e-4f);
    expectNear(region.maLocalVertex[6], ClVector3d(max.x * 100, 100, 0), 1e-4f);
    expectNear(region.maLocalVertex[7], ClVector3d(0, 100, 0), 1e-4f);
    EXPECT_NEAR(region.mAspectX, 4.0f / 3.0f, 1e-6f);

    // The corners above need only initialize(), but visibility tests need the planes placed in the
    // world first.
    region.tick(identityMatrix());
    int flags;
    EXPECT_EQ(region.isBoundingBoxVisible(ClVector3d(20, 50, 10), ClVector3d(21, 51, 11), flags, identityMatrix()), 2);
    EXPECT_EQ(region.isBoundingBoxVisible(ClVector3d(-21, 50, 10), ClVector3d(-20, 51, 11), flags, identityMatrix()),
              0);

    // A region reaching past the view is cut back to it.
    const ClVector3d wide = corners[1] * 2.0f;
    region.initialize(1.0f, 100.0f, min, ClVector3d(wide.x, 1, wide.z), corners);
    expectNear(region.maLocalVertex[5], full.maLocalVertex[5], 1e-4f);
}
