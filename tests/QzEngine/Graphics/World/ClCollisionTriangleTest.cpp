/*
 * Checks the triangle collision routines from the bottom up, with cases whose answers can be
 * worked out by hand. It begins with the closest point, the root finder and the point tests, goes
 * on to ellipsoids and boxes against one triangle, and ends with the loops over a set of triangles
 * that fill a collision query. Most triangles come from one helper that also sets the smooth-edge
 * bits, the scale of the face normal and the collision flags, because the routines depend on all
 * three. The routines hand back results through reference arguments, so tests preset these to
 * values that show whether they were written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzMath/ClMatrix.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/ExpectVector.h"
#include "support/MachineFixtures.h"

namespace
{
using V = ClVector3d;

// A triangle with its face normal's scale; `smooth` holds each vertex's
// smooth-edge bit.
ClCollisionTriangle triangle(const V& a, const V& b, const V& c, unsigned smooth = 7u, uint8_t red = 255,
                             uint8_t green = 255, uint8_t blue = 255)
{
    ClCollisionTriangle t{};
    t.mXyz1.set(a);
    t.mXyz2.set(b);
    t.mXyz3.set(c);
    uint8_t* colours[3] = {t.maArgb1, t.maArgb2, t.maArgb3};
    for (int k = 0; k < 3; ++k)
    {
        // The bit sits at the bottom of the alpha byte, 255 for smooth and 254 for sharp. With
        // smooth = 6 just the first vertex is sharp, with 5 the second and with 3 the third.
        colours[k][0] = uint8_t(0xFE | ((smooth >> k) & 1));
        colours[k][1] = red;
        colours[k][2] = green;
        colours[k][3] = blue;
    }
    // Length of the face normal before scaling, twice the area: 400 for scFloor and 1 for scUnit.
    // The order of the vertices sets the side it points to; counter-clockwise seen from above
    // gives +z.
    const float area = crossProduct3d(b - a, c - b).magnitude3d();
    // A triangle without area gets 0, not an infinity, and the point triangle cases below rely on
    // that.
    t.mInverseFaceNormalMagnitude = area > 0.0f ? 1.0f / area : 0.0f;
    t.mCollisionFlags = 1;
    return t;
}

// A large floor at z = 0 facing up, and the unit right triangle in it.
const ClCollisionTriangle scFloor = triangle(V(-10, -10, 0), V(10, -10, 0), V(0, 10, 0));
const ClCollisionTriangle scUnit = triangle(V(0, 0, 0), V(1, 0, 0), V(0, 1, 0));

bool finite(const V& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(ClCollisionTriangle, ClosestPointInEveryRegion)
{
    struct Case
    {
        const char* what;
        // p is the point asked about, q the expected nearest point of the triangle.
        V a, b, c, p, q;
        // Weights of the edges from a, so that q = a + s(b - a) + t(c - a). In the first case 0.25
        // * (1, 0) + 0.75 * (2, 1) = (1.75, 0.75).
        float s, t;
    } cases[] = {
        {"far edge beyond b to c", V(0, 0, 0), V(1, 0, 0), V(2, 1, 0), V(3, -0.5f, 0), V(1.75f, 0.75f, 0), 0.25f,
         0.75f},
        {"inside, above", V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(0.25f, 0.25f, 1), V(0.25f, 0.25f, 0), 0.25f, 0.25f},
        {"beyond a", V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(-1, -1, 0), V(0, 0, 0), 0, 0},
        {"beyond edge a-b", V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(0.5f, -1, 0), V(0.5f, 0, 0), 0.5f, 0},
        {"beyond edge c-a", V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(-1, 0.5f, 0), V(0, 0.5f, 0), 0, 0.5f},
        {"beyond edge b-c", V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(1, 1, 0), V(0.5f, 0.5f, 0), 0.5f, 0.5f},
        {"beyond b", V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(2, -0.5f, 0), V(1, 0, 0), 1, 0},
        {"beyond c", V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(-0.5f, 2, 0), V(0, 1, 0), 0, 1},
        {"a point triangle", V(2, 2, 2), V(2, 2, 2), V(2, 2, 2), V(5, 1, 0), V(2, 2, 2), 0, 0},
    };
    for (const Case& k : cases)
    {
        V q;
        // Outside the valid range, so a weight left unwritten fails the comparison.
        float s = -1.0f;
        float t = -1.0f;
        ClCollisionTriangle::minimumPoint(k.a, k.b, k.c, k.p, q, s, t);
        expectVector(q, k.q, k.what);
        EXPECT_NEAR(s, k.s, 1e-5f) << k.what;
        EXPECT_NEAR(t, k.t, 1e-5f) << k.what;
    }
    // Collinear vertices give a point of the triangle, never NaN.
    V q;
    float s = 0.0f;
    float t = 0.0f;
    ClCollisionTriangle::minimumPoint(V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(1.5f, 1, 0), q, s, t);
    EXPECT_TRUE(finite(q) && std::isfinite(s) && std::isfinite(t));
    // The three vertices lie on the x axis, so every point of this triangle has y = 0.
    EXPECT_EQ(q.y, 0.0f);
}

TEST(ClCollisionTriangle, RootsAndPointInTriangle)
{
    struct Case
    {
        float a, b, c;
        bool found;
        // The expected root is the smallest one not below 0. x² - 3x + 2 has 1 and 2 and gives 1;
        // x² + 3x + 2 has -1 and -2 and gives none. With a = 0 the equation is linear, 2x - 4
        // giving 2; a NaN coefficient must be turned down as well.
        float root;
    } cases[] = {
        {1, 0, -1, true, 1}, {1, 3, 2, false, 0}, {1, -3, 2, true, 1}, {-1, 0, 1, true, 1}, {1, 0, 1, false, 0},
        {1, 0, 0, true, 0},  {0, 2, -4, true, 2}, {0, 2, 4, false, 0}, {0, 0, 1, false, 0}, {NAN, 1, 1, false, 0},
    };
    for (const Case& k : cases)
    {
        float root = -7.0f;
        EXPECT_EQ(FindRoot(k.a, k.b, k.c, root), k.found) << k.a << " " << k.b << " " << k.c;
        if (k.found)
        {
            EXPECT_FLOAT_EQ(root, k.root) << k.a << " " << k.b << " " << k.c;
        }
    }
    const V n(0, 0, 1);
    EXPECT_TRUE(PointInTriangle(V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), n, V(0.5f, 0, 0))); // on an edge
    EXPECT_TRUE(PointInTriangle(V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), n, V(0, 1, 5)));    // a vertex, off the plane
    // 0.6 + 0.6 exceeds 1, so the point lies beyond the slanted edge.
    EXPECT_FALSE(PointInTriangle(V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), n, V(0.6f, 0.6f, 0)));
}

TEST(ClCollisionTriangle, MovingPoint)
{
    struct Case
    {
        const char* what;
        V start, delta;
        bool hit;
        // The share of delta covered on contact: from z = 2 with a move of -4 the plane is met at
        // 2 / 4 = 0.5. Triangles count from the front alone, so a point coming up through the back
        // passes.
        float fraction;
    } cases[] = {
        {"down through the face", V(0, 0, 2), V(0, 0, -4), true, 0.5f},
        {"along the plane", V(0, 0, 0), V(1, 0, 0), false, 0},
        {"away from the face", V(0, 0, 1), V(0, 0, 1), false, 0},
        {"from the plane into it", V(0, 0, 0), V(0, 0, -1), true, 0},
        {"short of the plane", V(0, 0, 2), V(0, 0, -1), false, 0},
        {"up through the back", V(0, 0, -1), V(0, 0, 2), false, 0},
        {"onto an edge", V(0.5f, 0, 1), V(0, 0, -2), true, 0.5f},
        {"onto a vertex", V(1, 0, 1), V(0, 0, -2), true, 0.5f},
        {"beside the triangle", V(0.6f, 0.6f, 1), V(0, 0, -2), false, 0},
    };
    for (const Case& k : cases)
    {
        float fraction = -1.0f;
        V normal;
        EXPECT_EQ(scUnit.isPointCollision(k.start, k.delta, fraction, normal), k.hit) << k.what;
        // On a miss the fraction and normal are not looked at, so callers should not rely on them
        // either.
        if (k.hit)
        {
            EXPECT_FLOAT_EQ(fraction, k.fraction) << k.what;
            expectVector(normal, V(0, 0, 1), k.what);
        }
    }
}

TEST(ClCollisionTriangle, EllipsoidPenetration)
{
    const float r = std::sqrt(0.5f);
    struct Case
    {
        const char* what;
        ClCollisionTriangle triangle;
        // The scale holds the reciprocal radii and turns the ellipsoid into a unit sphere. For the
        // flat one, z = 0.45 times 2 gives 0.9, within 1, though its radius upwards is 0.5.
        V scale, position, delta;
        // edge tells that the contact was resolved against a sharp edge. The normal then points
        // from the closest point to the centre; at a smooth edge the face normal is used instead,
        // so that joins between triangles do not catch.
        bool hit, edge;
        // In the sharp edge case the closest point is (0.5, 0, 0) and the centre lies at (0, -0.5,
        // 0.5) from it, which normalizes to (0, -r, r). The move must go against this normal: (0,
        // -1, -1) gives a product of 0 and counts as leaving.
        V normal;
    } cases[] = {
        {"at distance 1 moving in", scFloor, V(1, 1, 1), V(0, 0, 1), V(0, 0, -1), true, false, V(0, 0, 1)},
        {"just clear", scFloor, V(1, 1, 1), V(0, 0, 1.01f), V(0, 0, -1), false, false, V()},
        {"moving away", scFloor, V(1, 1, 1), V(0, 0, 0.5f), V(0, 0, 1), false, false, V()},
        {"not moving", scFloor, V(1, 1, 1), V(0, 0, 0.5f), V(0, 0, 0), false, false, V()},
        {"flat ellipsoid", scFloor, V(0.5f, 0.5f, 2), V(0, 0, 0.45f), V(1, 0, -1), true, false, V(0, 0, 1)},
        {"sharp edge", triangle(V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), 6u), V(1, 1, 1), V(0.5f, -0.5f, 0.5f),
         V(0, 0.1f, -0.1f), true, true, V(0, -r, r)},
        {"smooth edge", scUnit, V(1, 1, 1), V(0.5f, -0.5f, 0.5f), V(0, 0.1f, -0.1f), true, false, V(0, 0, 1)},
        {"sharp edge left behind", triangle(V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), 6u), V(1, 1, 1), V(0.5f, -0.5f, 0.5f),
         V(0, -1, -1), false, false, V()},
        // At vertex 2 (s = 1, t = 0) the edge from vertex 2 decides once
        // the first is smooth.
        {"vertex 2, its edge sharp", triangle(V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), 5u), V(1, 1, 1), V(1.5f, -0.5f, 0),
         V(-1, 1, -1), true, true, V(r, -r, 0)},
        {"vertex 2, both smooth", triangle(V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), 3u), V(1, 1, 1), V(1.5f, -0.5f, 0),
         V(-1, 1, -1), true, false, V(0, 0, 1)},
        {"a point triangle", triangle(V(0, 0, 0), V(0, 0, 0), V(0, 0, 0)), V(1, 1, 1), V(0, 0, 0.5f), V(0, 0, -1),
         false, false, V()},
    };
    for (const Case& k : cases)
    {
        V normal(9, 9, 9);
        bool edge = false;
        float s = -1.0f;
        float t = -1.0f;
        EXPECT_EQ(k.triangle.isEllipsoidPenetrating(k.scale, k.position, k.delta, normal, edge, s, t, nullptr), k.hit)
            << k.what;
        if (k.hit)
        {
            EXPECT_EQ(edge, k.edge) << k.what;
            expectVector(normal, k.normal, k.what);
            // The weights must describe a point of the triangle itself, whichever region the
            // closest point came from.
            EXPECT_TRUE(s >= 0.0f && t >= 0.0f && s + t <= 1.0f) << k.what;
        }
    }
    // The matrix places the triangle before the test.
    ClMatrix up;
    up.loadIdentity();
    up.translate(0.0f, 0.0f, 5.0f);
    V normal;
    bool edge = false;
    float s = 0.0f;
    float t = 0.0f;
    // The matrix lifts the floor to z = 5, which puts the centre 0.5 above it. Without the matrix
    // the distance is 5.5 and the same query misses.
    EXPECT_TRUE(scFloor.isEllipsoidPenetrating(V(1, 1, 1), V(0, 0, 5.5f), V(0, 0, -1), normal, edge, s, t, &up));
    EXPECT_FALSE(scFloor.isEllipsoidPenetrating(V(1, 1, 1), V(0, 0, 5.5f), V(0, 0, -1), normal, edge, s, t, nullptr));
}

TEST(ClCollisionTriangle, SweptEllipsoid)
{
    struct Case
    {
        const char* what;
        ClCollisionTriangle triangle;
        V scale, start, delta;
        // The best time found so far, handed in through the time argument. A contact at 0.5 is no
        // hit when 0.3 is already known; 1e7 stands for nothing found yet.
        float incoming;
        bool hit;
        // Share of delta at first touch. From z = 3 with a move of -4 the unit sphere meets the
        // floor at z = 1, after 2 / 4. If it overlaps at the start the time is negative: from 0.5
        // with a move of -1, touch lies at -0.5.
        float time;
        // Unlike the penetration test, the sweep gives the true contact direction on an edge,
        // smooth or not. At y = -0.6 the sphere touches the edge with its centre at z = 0.8, so
        // the time is 2.2 / 4 = 0.55 and the normal (0, -0.6, 0.8).
        V normal;
    } cases[] = {
        {"onto the face", scFloor, V(1, 1, 1), V(0, 0, 3), V(0, 0, -4), 1e7f, true, 0.5f, V(0, 0, 1)},
        {"short of the face", scFloor, V(1, 1, 1), V(0, 0, 3), V(0, 0, -1), 1e7f, false, 0, V()},
        {"already overlapping", scFloor, V(1, 1, 1), V(0, 0, 0.5f), V(0, 0, -1), 1e7f, true, -0.5f, V(0, 0, 1)},
        {"later than the best so far", scFloor, V(1, 1, 1), V(0, 0, 3), V(0, 0, -4), 0.3f, false, 0, V()},
        {"tall ellipsoid", scFloor, V(1, 1, 0.5f), V(0, 0, 6), V(0, 0, -8), 1e7f, true, 0.5f, V(0, 0, 1)},
        {"onto an edge", scUnit, V(1, 1, 1), V(0.5f, -0.6f, 3), V(0, 0, -4), 1e7f, true, 0.55f, V(0, -0.6f, 0.8f)},
        {"onto a vertex", scUnit, V(1, 1, 1), V(-0.6f, -0.8f, 3), V(0, 0, -4), 1e7f, true, 0.75f, V(-0.6f, -0.8f, 0)},
        {"its edge only past the move's end", scUnit, V(1, 1, 1), V(0.5f, -2, 2), V(0, 1, -1), 1e7f, false, 0, V()},
        {"past the triangle", scUnit, V(1, 1, 1), V(3, 3, 3), V(0, 0, -4), 1e7f, false, 0, V()},
        {"along the plane", scFloor, V(1, 1, 1), V(0, 0, 2), V(1, 0, 0), 1e7f, false, 0, V()},
        {"not moving", scFloor, V(1, 1, 1), V(0, 0, 0.5f), V(0, 0, 0), 1e7f, false, 0, V()},
        {"a point triangle", triangle(V(1, 1, 1), V(1, 1, 1), V(1, 1, 1)), V(1, 1, 1), V(1, 1, 3), V(0, 0, -4), 1e7f,
         false, 0, V()},
    };
    for (const Case& k : cases)
    {
        float time = k.incoming;
        V normal(9, 9, 9);
        // Preset to values a sweep would have no reason to produce, to show below that edge, s and
        // t are left alone on hits and misses alike.
        bool edge = true;
        float s = 3.0f;
        float t = 4.0f;
        EXPECT_EQ(k.triangle.isSweptEllipsoidCollision(k.scale, k.start, k.delta, time, normal, edge, s, t, nullptr),
                  k.hit)
            << k.what;
        if (k.hit)
        {
            EXPECT_NEAR(time, k.time, 1e-5f) << k.what;
            expectVector(normal, k.normal, k.what, 1e-4f);
        }
        else
        {
            // A miss must leave the incoming time unchanged, since a loop over many triangles
            // carries it on as the limit for the next one.
            EXPECT_EQ(time, k.incoming) << k.what;
        }
        EXPECT_TRUE(edge && s == 3.0f && t == 4.0f) << k.what;
    }
}

// Places a box by its centre, turned about the x axis. The axes fill the rotation rows and the
// centre the fourth row, so setAxes and the _41 to _43 fields together make the whole placement.
ClMatrix boxAt(const V& centre, float angleX = 0.0f)
{
    ClMatrix box;
    box.loadIdentity();
    const float c = std::cos(angleX);
    const float s = std::sin(angleX);
    box.setAxes(V(1, 0, 0), V(0, c, s), V(0, -s, c));
    box._41 = centre.x;
    box._42 = centre.y;
    box._43 = centre.z;
    return box;
}

TEST(ClCollisionTriangle, BoxOverlapAndContact)
{
    // An eighth of a turn, which makes a unit box reach sqrt(2), about 1.414, downwards: it
    // overlaps the floor from a height of 1.3 and clears it from 1.5.
    const float quarter = 0.785398163f;
    struct Case
    {
        const char* what;
        ClMatrix box;
        // Half sizes along the box axes: a box with extents of 1 is 2 wide, so at z = 1 it just
        // touches the floor, and touching counts as overlap.
        V extents;
        // The slanted edge case needs an axis built from an edge. The floor ends at 2x + y = 10
        // and the box's nearest corner (6, 1) gives 13, although the box lies within the floor's
        // range in both x and y.
        bool overlaps;
    } cases[] = {
        {"sunk halfway", boxAt(V(0, 0, 0.5f)), V(1, 1, 1), true},
        {"touching", boxAt(V(0, 0, 1)), V(1, 1, 1), true},
        {"just above", boxAt(V(0, 0, 1.01f)), V(1, 1, 1), false},
        {"turned, its edge down", boxAt(V(0, 0, 1.3f), quarter), V(1, 1, 1), true},
        {"turned, clear", boxAt(V(0, 0, 1.5f), quarter), V(1, 1, 1), false},
        {"beside the triangle", boxAt(V(20, 0, 0)), V(1, 1, 1), false},
        {"off a slanted edge", boxAt(V(7, 2, 0)), V(1, 1, 1), false},
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(scFloor.isOBBPenetrating(k.box, k.extents), k.overlaps) << k.what;
    }

    V point;
    V normal;
    // At z = 0 the box covers x from 0 to 2 and y from 1 to 3, wholly within the floor, so the
    // contact point is the middle of that square.
    ASSERT_TRUE(scFloor.calcOBBCollision(boxAt(V(1, 2, 0.5f)), V(1, 1, 1), point, normal));
    expectVector(point, V(1, 2, 0), "centroid of the square inside");
    expectVector(normal, V(0, 0, 1), "face normal");
    // Half the box over the triangle's corner: the centroid of the part inside.
    ASSERT_TRUE(scUnit.calcOBBCollision(boxAt(V(0, 0, 0)), V(1, 1, 1), point, normal));
    expectVector(point, V(1.0f / 3, 1.0f / 3, 0), "whole triangle inside");
    // A triangle meeting the box at one vertex only leaves no polygon.
    const ClCollisionTriangle corner = triangle(V(0, 0, 1), V(1, 0, 2), V(0, 1, 2));
    // Overlap and contact can disagree: this triangle reaches the box at (0, 0, 1) alone, which is
    // an overlap but leaves no area to take a centroid of.
    EXPECT_TRUE(corner.isOBBPenetrating(boxAt(V(0, 0, 0)), V(1, 1, 1)));
    EXPECT_FALSE(corner.calcOBBCollision(boxAt(V(0, 0, 0)), V(1, 1, 1), point, normal));
    // A flat box has no inside to clip to.
    EXPECT_FALSE(scFloor.calcOBBCollision(boxAt(V(0, 0, 0)), V(1, 1, 0), point, normal));
}

// Boxes turned every way against triangles of every slant: the overlap test
// agrees with the thirteen separating axes worked out plainly in world space
// (each box axis, the face normal and each box axis crossed with each edge),
// wherever the answer is clear of rounding.
TEST(ClCollisionTriangle, BoxOverlapAgreesWithTheSeparatingAxesInWorldSpace)
{
    // The fixed seed makes a failing case come up again under the same number when the same build
    // is run again.
    std::mt19937 random(61);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const auto randomVector = [&](float scale) { return V(unit(random), unit(random), unit(random)) * scale; };
    const auto unitVector = [](const V& v) { return v * (1.0f / v.magnitude3d()); };
    int separatedSeen = 0;
    int overlapSeen = 0;
    for (int i = 0; i < 3000; ++i)
    {
        const V a = randomVector(3.0f);
        const V b = randomVector(3.0f);
        const V c = randomVector(3.0f);
        const V axisX = unitVector(randomVector(1.0f));
        // The cross product with axisX is at right angles to it whatever the random vector is, and
        // the next line completes an orthonormal set, which the box placement requires.
        const V axisY = unitVector(crossProduct3d(randomVector(1.0f), axisX));
        const V axisZ = crossProduct3d(axisX, axisY);
        // Each half size falls between 0.2 and 1.2, so the boxes are never flat.
        const V extents(0.2f + 0.5f * (unit(random) + 1.0f), 0.2f + 0.5f * (unit(random) + 1.0f),
                        0.2f + 0.5f * (unit(random) + 1.0f));
        const V centre = randomVector(2.5f);
        ClMatrix box;
        box.loadIdentity();
        box.setAxes(axisX, axisY, axisZ);
        box._41 = centre.x;
        box._42 = centre.y;
        box._43 = centre.z;

        const V boxAxes[3] = {axisX, axisY, axisZ};
        const V edges[3] = {b - a, c - a, c - b};
        std::vector<V> axes(boxAxes, boxAxes + 3);
        // The face normal. With the 3 box axes before it and the 9 cross products after it, this
        // makes the thirteen.
        axes.push_back(crossProduct3d(edges[0], edges[1]));
        for (const V& u : boxAxes)
        {
            for (const V& e : edges)
            {
                axes.push_back(crossProduct3d(u, e));
            }
        }
        // The widest gap between the two projections over every axis, in
        // units of the axis length: above 0 they are apart.
        float widestGap = -1e30f;
        for (const V& axis : axes)
        {
            const float length = axis.magnitude3d();
            // A box axis nearly parallel to an edge gives a cross product close to zero. Its
            // direction is mostly rounding, and dividing by its length would blow up the gap.
            if (length < 1e-3f)
            {
                continue;
            }
            const float pa = dotProduct3d(a, axis);
            const float pb = dotProduct3d(b, axis);
            const float pc = dotProduct3d(c, axis);
            const float middle = dotProduct3d(centre, axis);
            float radius = 0.0f;
            for (int k = 0; k < 3; ++k)
            {
                // The box's half width along the axis, the sum of what its three half sizes
                // contribute.
                radius += extents.v[k] * std::fabs(dotProduct3d(boxAxes[k], axis));
            }
            // One difference for each side the triangle may lie on. With the triangle at 2 to 3
            // and the box at -1 to 1 the gap is max(2 - 1, -1 - 3) = 1; with the triangle at 0.5
            // to 3 it is -0.5, an overlap. One axis with a positive gap is enough to separate
            // them, hence the maximum over the axes.
            const float gap = std::max(std::min({pa, pb, pc}) - (middle + radius), (middle - radius) - std::max({pa, pb, pc}));
            widestGap = std::max(widestGap, gap / length);
        }
        // When the shapes barely touch or barely miss, rounding may tip the two calculations to
        // different answers, so such cases are passed over.
        if (std::fabs(widestGap) < 1e-3f)
        {
            continue;
        }
        const bool apart = widestGap > 0.0f;
        (apart ? separatedSeen : overlapSeen) += 1;
        EXPECT_EQ(triangle(a, b, c).isOBBPenetrating(box, extents), !apart) << "case " << i;
    }
    // Both answers came up often enough for the table to mean something.
    EXPECT_GT(separatedSeen, 300);
    // If the random ranges above are changed, these two guard against a run in which nearly all
    // pairs fall on one side.
    EXPECT_GT(overlapSeen, 300);
}

TEST(ClCollisionTriangle, GroundColourFromTheVertexColours)
{
    struct Case
    {
        const char* what;
        // Colours run from 0 to 1, and no channel goes below 0.2. The limit applies after
        // blending: halfway from red to green gives 0.5 and 0.5, not the 0.6 that raising the
        // vertex colours first would give.
        V point, colour;
    } cases[] = {
        {"at vertex 1", V(0, 0, 0), V(1, 0.2f, 0.2f)},
        {"at vertex 2", V(1, 0, 0), V(0.2f, 1, 0.2f)},
        {"at vertex 3", V(0, 1, 0), V(0.2f, 0.2f, 1)},
        {"halfway from 1 to 2", V(0.5f, 0, 0), V(0.5f, 0.5f, 0.2f)},
    };
    ClCollisionTriangle t = scUnit;
    t.mCollisionMaterialIndex = -1;
    const uint8_t rgb[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    uint8_t* colours[3] = {t.maArgb1, t.maArgb2, t.maArgb3};
    for (int k = 0; k < 3; ++k)
    {
        // Byte 0 is skipped, as it holds the smooth-edge bit; the colour proper starts at byte 1.
        colours[k][1] = rgb[k][0];
        colours[k][2] = rgb[k][1];
        colours[k][3] = rgb[k][2];
    }
    for (const Case& k : cases)
    {
        V colour;
        t.modulationColor(k.point, colour, 0);
        expectVector(colour, k.colour, k.what, 2e-3f);
    }
    V colour;
    triangle(V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), 7u, 0, 0, 0).modulationColor(V(0.2f, 0.2f, 0), colour, 0);
    expectVector(colour, V(0.2f, 0.2f, 0.2f), "black is lifted");
    scUnit.modulationColor(V(0.2f, 0.2f, 0), colour, 0);
    expectVector(colour, V(1, 1, 1), "white");
    // The multiplier is static and shared by all triangles. It goes back to 1 right after the
    // call, ahead of the check, so that later calls and tests do not see a dimmed green.
    ClCollisionTriangle::smfColorModulationMultiplier[1] = 0.5f;
    scUnit.modulationColor(V(0.2f, 0.2f, 0), colour, 0);
    ClCollisionTriangle::smfColorModulationMultiplier[1] = 1.0f;
    expectVector(colour, V(1, 0.5f, 1), "the level's multiplier");
    float a = -1.0f;
    float b = -1.0f;
    triangle(V(0, 0, 0), V(0, 0, 0), V(0, 0, 0)).getInterpolationFactors(V(1, 1, 1), a, b);
    // No weights exist for a triangle without area; zeros select its first vertex and keep a
    // division by zero out of the result.
    EXPECT_TRUE(a == 0.0f && b == 0.0f);
}

// Collision data over triangles copied into console memory, as loaded data is.
class CollisionDataTest : public HeapTest
{
protected:
    // The data refers to the copy, not to the list passed in, so changes to a triangle must be
    // made before this call.
    ClWorldCollisionData dataOf(const std::vector<ClCollisionTriangle>& list)
    {
        ClCollisionTriangle* copy = static_cast<ClCollisionTriangle*>(
            ClMemory::allocate(unsigned(list.size() * sizeof(ClCollisionTriangle)), 32));
        std::copy(list.begin(), list.end(), copy);
        ClWorldCollisionData data{};
        data.mCollisionTriangleCount = int32_t(list.size());
        data.mRepresentedCollisionFlags = 1;
        data.mpCollisionTriangle.set(copy);
        return data;
    }
    // Address of triangle i within the copy, for checking which one a query settled on.
    static const ClCollisionTriangle* at(const ClWorldCollisionData& data, int i)
    {
        return data.mpCollisionTriangle.get() + i;
    }
};

TEST_F(CollisionDataTest, EllipsoidLoopsKeepTheFirstPenetrationAndTheEarliestSweep)
{
    // Three levels: -2, 0 and 0.5. The last two are both within reach in the queries below, and
    // the higher one comes last, which tells first found from earliest.
    std::vector<ClCollisionTriangle> triangles = {triangle(V(-10, -10, -2), V(10, -10, -2), V(0, 10, -2)), scFloor,
                                                  triangle(V(-10, -10, 0.5f), V(10, -10, 0.5f), V(0, 10, 0.5f))};
    triangles[0].mCollisionFlags = 2; // left out by the masks below
    const ClWorldCollisionData data = dataOf(triangles);

    ClCollisionArg arg;
    arg.mRadiusXY = arg.mRadiusZ = 1.0f;
    arg.mInclusionFlagMask = 1;
    // The penetration test looks at the end of the segment. At z = 0.9 the unit sphere reaches
    // both the floor and the triangle at 0.5; the floor is kept because it comes first in the
    // list, though the other lies deeper.
    arg.setSegment(V(0, 0, 3), V(0, 0, 0.9f));
    ClWorldCollisionNode::beginCollision(arg, 0);
    ASSERT_TRUE(data.isEllipsoidPenetrating(arg, nullptr));
    EXPECT_EQ(arg.mpCollisionTriangle, at(data, 1));
    EXPECT_EQ(arg.mDeltaRatio, 0.0f);
    EXPECT_EQ(arg.mIsEdgeCollision, 0u);

    ClWorldCollisionNode::beginCollision(arg, 0);
    // The sphere meets the triangle at 0.5 with its centre at z = 1.5, after 1.5 of the 6 units,
    // and would meet the floor after 2. The earlier contact wins although it comes later in the
    // list.
    arg.setSegment(V(0, 0, 3), V(0, 0, -3));
    ASSERT_TRUE(data.isSweptEllipsoidCollision(arg, nullptr));
    EXPECT_EQ(arg.mpCollisionTriangle, at(data, 2));
    EXPECT_NEAR(arg.mDeltaRatio, 1.5f / 6.0f, 1e-6f);
    EXPECT_TRUE(arg.mIsEdgeCollision == 0 && arg.mS == 0.0f && arg.mT == 0.0f);
    // A later sweep that finds nothing earlier leaves the query alone.
    EXPECT_FALSE(data.isSweptEllipsoidCollision(arg, nullptr));
    // Radii of 0 cannot scale space: no contact rather than infinities.
    arg.mRadiusZ = 0.0f;
    // Starts the query afresh; otherwise the 0.25 kept from the last sweep could by itself account
    // for a miss.
    ClWorldCollisionNode::beginCollision(arg, 0);
    EXPECT_FALSE(data.isSweptEllipsoidCollision(arg, nullptr));
    EXPECT_FALSE(data.isEllipsoidPenetrating(arg, nullptr));
}

TEST_F(CollisionDataTest, BoxLoopKeepsSixteenContacts)
{
    // 17 overlapping floors for 16 places, so the last contact has to be left out without harming
    // the query.
    std::vector<ClCollisionTriangle> triangles(17, scFloor);
    triangles.push_back(triangle(V(0, 0, 1), V(1, 0, 2), V(0, 1, 2))); // meets the box at a vertex
    const ClWorldCollisionData data = dataOf(triangles);
    ClOBBCollisionArg arg{};
    arg.mMatrix = boxAt(V(0, 0, 0));
    arg.mExtents = V(1, 1, 1);
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    ClWorldCollisionNode::beginCollision(arg);
    // The radius of the sphere around the box, the length of its half sizes: sqrt(1 + 1 + 1).
    EXPECT_FLOAT_EQ(arg.mRadius, std::sqrt(3.0f));
    EXPECT_TRUE(data.isOBBPenetrating(arg, nullptr));
    EXPECT_EQ(arg.mIsCollision, 1u);
    EXPECT_EQ(arg.mNumCollisions, 16u);
    // Index 15 is the last place, so it was filled as well and the count is not merely capped.
    expectVector(arg.maCollisions[15].mNormal, V(0, 0, 1), "contact normal");
    EXPECT_EQ(arg.maCollisions[15].mpCollObj, nullptr);

    std::vector<ClCollisionTriangle> touching = {triangles.back()};
    const ClWorldCollisionData corner = dataOf(touching);
    // The argument still holds the sixteen contacts of the first query. The count of 0 below shows
    // that they are cleared here.
    ClWorldCollisionNode::beginCollision(arg);
    EXPECT_TRUE(corner.isOBBPenetrating(arg, nullptr));
    // Collision without contacts is a valid outcome: the triangle touches the box at one vertex,
    // which sets the flag but yields no contact point. A caller must not take the flag as a
    // promise of at least one entry.
    EXPECT_EQ(arg.mIsCollision, 1u);
    EXPECT_EQ(arg.mNumCollisions, 0u);
}
} // namespace
