/*
 * Checks the camera's vector helpers with small tables of inputs and expected results: an
 * interpolation, the limiting of a point to a flat quad, and the building of a look-at frame. Most
 * rows are edge cases, such as factors outside 0 to 1 and directions that give no full set of
 * axes.
 */
#include "Tarvo/GameCamera/ClCameraUtils.h"

#include <gtest/gtest.h>

#include "Tarvo/GameCamera/ClCamComponent.h"
#include "support/ExpectVector.h"

namespace
{
TEST(ClCameraUtilsTest, TheLerpIsLimitedAboveOnly)
{
    const ClVector3d a(1.0f, 2.0f, 3.0f), b(3.0f, 2.0f, -1.0f);
    // A factor of 1.5 is cut to 1 and gives b. -0.5 is used as it is: x = 1 - 0.5 * 2 = 0 and z =
    // 3 + 0.5 * 4 = 5.
    const struct
    {
        float mT;
        ClVector3d mOut;
    } cases[] = {{0.0f, a}, {0.5f, {2.0f, 2.0f, 1.0f}}, {1.5f, b}, {-0.5f, {0.0f, 2.0f, 5.0f}}};
    for (const auto& c : cases)
    {
        ClVector3d out;
        ClCameraUtils::vectorLerp(a, b, c.mT, out);
        expectVector(out, c.mOut, std::to_string(c.mT), 1e-5f);
    }
}

TEST(ClCameraUtilsTest, APointIsKeptOnTheQuad)
{
    // A 4 by 2 rectangle on z = 0, corners in order.
    const ClVector3d a(0, 0, 0), b(4, 0, 0), c(4, 2, 0), d(0, 2, 0);
    // (9, -1, 0) is outside two edges: y is brought to 0 and x is limited to 4, which is corner b.
    const struct
    {
        const char* mpName;
        ClVector3d mIn, mOut;
    } cases[] = {
        {"above the inside drops onto the plane", {1, 1, 3}, {1, 1, 0}},
        {"beyond the first edge comes onto it", {2, -3, 0}, {2, 0, 0}},
        {"past a corner along an edge stops at the corner", {9, -1, 0}, {4, 0, 0}},
        {"beyond the third edge", {1, 5, 1}, {1, 2, 0}},
    };
    for (const auto& t : cases)
    {
        ClVector3d out;
        ClCameraUtils::constrainPointToQuad(t.mIn, a, b, c, d, out);
        expectVector(out, t.mOut, t.mpName, 1e-4f);
    }
}

TEST(ClCameraUtilsTest, TheLookAtFrameKeepsDegenerateAxesUnnormalised)
{
    // A vertical direction is parallel to world up and has no side axis, so side and up stay zero
    // instead of becoming NaN, while forward still shrinks from length 3 to 1.
    const struct
    {
        const char* mpName;
        ClVector3d mDirection, mSide, mForward, mUp;
    } cases[] = {
        {"level", {0, 2, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"zero length", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"straight up", {0, 0, 3}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        ClMatrix m;
        m.loadIdentity();
        m._14 = 7.0f; // the rest of the matrix stays as it was
        // A local copy, so the table entry keeps its value whatever the call does to its argument.
        ClVector3d direction = c.mDirection;
        ClCamComponent::lookAtMatrix(m, direction, ClVector3d(1, 2, 3));
        expectVector(ClVector3d(m._11, m._12, m._13), c.mSide, c.mpName, 1e-5f);
        expectVector(ClVector3d(m._21, m._22, m._23), c.mForward, c.mpName, 1e-5f);
        expectVector(ClVector3d(m._31, m._32, m._33), c.mUp, c.mpName, 1e-5f);
        expectVector(ClVector3d(m._41, m._42, m._43), ClVector3d(1, 2, 3), c.mpName, 0.0f);
        EXPECT_EQ(m._14, 7.0f) << c.mpName;
    }
}
} // namespace
