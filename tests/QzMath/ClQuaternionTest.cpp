/*
 * Checks ClQuaternion's conversions to and from matrices, Euler angles and angle plus axis, then
 * its three interpolations. Components are stored x, y, z, w, and a quaternion built from an angle
 * turns row vectors by the negative of that angle. The tests therefore compare with
 * ClMatrix::rotateAxis at the opposite sign. A quaternion and its negation are the same rotation,
 * but expectNear tells them apart, so the tables state which sign must come back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "QzMath/ClQuaternion.h"
#include "tests/QzMath/MathExpect.h"

namespace
{

ClQuaternion quat(float x, float y, float z, float w)
{
    return {{x, y, z, w}};
}

void expectNear(const ClQuaternion& a, const ClQuaternion& b, float tolerance)
{
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(a.maQuaternion[i], b.maQuaternion[i], tolerance) << "component " << i;
    }
}

ClQuaternion fromAngleAxis(float angle, const ClVector3d& axis)
{
    ClQuaternion q;
    q.set(angle, axis);
    return q;
}

// Unit length, since 0.2304 + 0.36 + 0.4096 = 1, with three different components so that swapped
// axes show up.
const ClVector3d scAxis(0.48f, 0.6f, 0.64f);

} // namespace

TEST(ClQuaternion, IdentityAndItsMatrix)
{
    ClQuaternion q = quat(1, 2, 3, 4);
    q.identity();
    expectNear(q, quat(0, 0, 0, 1), 0.0f);
    expectNear(ClQuaternion::scmIdentity, quat(0, 0, 0, 1), 0.0f);

    // A zero vector part gives the identity whatever w is.
    const ClQuaternion noTurn[] = {ClQuaternion::scmIdentity, quat(0, 0, 0, 0.5f), quat(0, 0, 0, 0)};
    for (const ClQuaternion& n : noTurn)
    {
        ClMatrix m;
        n.get(m);
        EXPECT_TRUE(m == identityMatrix());
    }
}

TEST(ClQuaternion, MatrixOfAnUnnormalizedQuaternionIsItsRotation)
{
    // Despite its name it has length 2 until normalize runs. Here 2 * z * w is 0.0004, and
    // dividing by the squared length 4 gives the true 0.0001.
    ClQuaternion unit = quat(0, 0, 0.0001f, 2);
    ClMatrix scaled;
    unit.get(scaled);
    unit.normalize();
    ClMatrix normalized;
    unit.get(normalized);
    expectNear(scaled, normalized, 1e-7f);
    // A very small vector part must not be mistaken for the zero one that yields the identity.
    EXPECT_NE(scaled._12, 0.0f);
}

TEST(ClQuaternion, TurnsByTheInverseInRowVectorConvention)
{
    const ClQuaternion q = fromAngleAxis(1.5707963705062866f, ClVector3d(0, 0, 1));
    // The half angle is stored: sin(pi/4) and cos(pi/4) are both 0.7071.
    expectNear(q, quat(0, 0, 0.70710678f, 0.70710678f), 1e-7f);
    // A positive quarter turn about z would take x to +y; here it goes to -y.
    expectNear(q.multVec(ClVector3d(1, 0, 0)), ClVector3d(0, -1, 0), 1e-6f);

    const float angles[] = {0.5f, -2.0f, 3.0f};
    for (float a : angles)
    {
        ClMatrix fromQuat;
        fromAngleAxis(a, scAxis).get(fromQuat);
        ClMatrix turned = identityMatrix();
        turned.rotateAxis(&scAxis, -a);
        expectNear(fromQuat, turned, 1e-6f);
    }
}

TEST(ClQuaternion, MatrixRoundTrips)
{
    struct Case
    {
        float angle;
        ClVector3d axis;
        float sign; // the same rotation may come back negated
    };
    // Turns near pi about x, y and z take each branch of the largest diagonal element.
    const Case cases[] = {{3.0f, scAxis, 1.0f},
                          {-2.9f, scAxis, -1.0f},
                          {0.7f, scAxis, 1.0f},
                          {3.14f, scAxis, 1.0f},
                          {3.0f, ClVector3d(1, 0, 0), 1.0f},
                          {-2.9f, ClVector3d(0, 1, 0), -1.0f},
                          {3.0f, ClVector3d(0, 0, 1), 1.0f}};
    for (const Case& c : cases)
    {
        const ClQuaternion q = fromAngleAxis(c.angle, c.axis);
        ClMatrix m;
        q.get(m);
        ClQuaternion back;
        back.set(m);
        const float s = c.sign;
        expectNear(back,
                   quat(s * q.maQuaternion[0], s * q.maQuaternion[1], s * q.maQuaternion[2], s * q.maQuaternion[3]),
                   2e-6f);
    }

    // rotateAxis(n, a) reads back as the angle a about -n.
    ClMatrix turned = identityMatrix();
    turned.rotateAxis(&scAxis, 1.2f);
    ClQuaternion q;
    q.set(turned);
    float angle;
    ClVector3d axis;
    q.get(angle, axis);
    EXPECT_NEAR(angle, 1.2f, 2e-6f);
    expectNear(axis, ClVector3d(-0.48f, -0.6f, -0.64f), 2e-6f);
}

TEST(ClQuaternion, EulerRoundTrips)
{
    // The y angles stay inside +-pi/2 and the others inside +-pi, so the same triple can come
    // back. At y = -1.5, close to the pole at -pi/2, rounding errors grow.
    const ClVector3d angles[] = {{0.3f, 1.2f, -2.5f}, {-3.0f, -1.5f, 0.1f}, {2.0f, 0.0f, 3.1f}, {0, 0, 0}};
    for (const ClVector3d& a : angles)
    {
        ClQuaternion q;
        q.set(a);
        ClVector3d back;
        q.get(back);
        expectNear(back, a, 2e-5f);
    }
}

TEST(ClQuaternion, AngleAndAxis)
{
    struct Case
    {
        ClQuaternion q;
        float angle;
        ClVector3d axis;
    };
    // With w = -1, twice the arccosine would be a full turn of 2 pi; the expected angle is 0.
    // Where there is no turn, the axis falls back to z.
    const Case cases[] = {
        {fromAngleAxis(2.0f, ClVector3d(0, 0, 1)), 2.0f, {0, 0, 1}},
        {fromAngleAxis(1.0f, ClVector3d(0, 3, 4)), 1.0f, {0, 0.6f, 0.8f}}, // long axis comes back normalized
        {quat(0.1f, 0, 0, 1), 0.0f, {0, 0, 1}},                            // acos(1) is 0
        {quat(0, 0, 0, -1), 0.0f, {0, 0, 1}},
        {quat(0, 0, 0, 1.0000001f), 0.0f, {0, 0, 1}}, // rounded past 1: no NaN
    };
    for (const Case& c : cases)
    {
        // The starting values match no expected result, so an output that is left unwritten fails.
        float angle = -1.0f;
        ClVector3d axis(9, 9, 9);
        c.q.get(angle, axis);
        EXPECT_NEAR(angle, c.angle, 2e-6f);
        expectNear(axis, c.axis, 1e-6f);
    }
}

TEST(ClQuaternion, NormalizeLeavesZeroAlone)
{
    ClQuaternion zero = quat(0, 0, 0, 0);
    zero.normalize();
    expectNear(zero, quat(0, 0, 0, 0), 0.0f);
    ClQuaternion q = quat(0, 3, 0, 4);
    // The length is 5, from 3 and 4.
    q.normalize();
    expectNear(q, quat(0, 0.6f, 0, 0.8f), 1e-7f);
}

TEST(ClQuaternion, Interpolations)
{
    using Blend = void (*)(const ClQuaternion&, const ClQuaternion&, float, ClQuaternion&);
    const ClQuaternion id = ClQuaternion::scmIdentity;
    // An angle of 2 stores the half angle 1, so turn is (0, 0, sin 1, cos 1), and slerp at 0.3
    // gives sin 0.3 and cos 0.3.
    const ClQuaternion turn = fromAngleAxis(2.0f, ClVector3d(0, 0, 1));
    const ClQuaternion a = fromAngleAxis(0.8f, scAxis);
    const ClQuaternion minusA = quat(-a.maQuaternion[0], -a.maQuaternion[1], -a.maQuaternion[2], -a.maQuaternion[3]);
    const float s1 = std::sin(1.0f);
    const float c1 = std::cos(1.0f);
    const float lerpZ = 0.3f * s1;
    const float lerpW = 0.7f + 0.3f * c1;
    // lerp returns the plain weighted sum, here about 0.898 long, while fastSlerp scales the same
    // sum back to unit length.
    const float lerpLength = std::sqrt(lerpZ * lerpZ + lerpW * lerpW);
    struct Case
    {
        const char* what;
        Blend blend;
        ClQuaternion from, to;
        float t;
        ClQuaternion expected;
    };
    // Without a sign flip, lerp from a to -a at 0.4 would give 0.6a - 0.4a = 0.2a. At t = 1
    // fastSlerp must return its second input with the sign it was given, so that row expects
    // minusA, not a. The last row has an angle of zero between its inputs, where slerp's usual
    // division by the sine would be 0 / 0.
    const Case cases[] = {
        {"slerp 0.3", ClQuaternion::slerp, id, turn, 0.3f, quat(0, 0, std::sin(0.3f), std::cos(0.3f))},
        {"lerp 0.3", ClQuaternion::lerp, id, turn, 0.3f, quat(0, 0, lerpZ, lerpW)},
        {"fastSlerp 0.3", ClQuaternion::fastSlerp, id, turn, 0.3f, quat(0, 0, lerpZ / lerpLength, lerpW / lerpLength)},
        // Opposite signs are the same rotation: the shorter path stays at a.
        {"lerp to -a", ClQuaternion::lerp, a, minusA, 0.4f, a},
        {"slerp to -a", ClQuaternion::slerp, a, minusA, 0.4f, a},
        {"fastSlerp to -a", ClQuaternion::fastSlerp, a, minusA, 0.4f, a},
        {"fastSlerp to -a at 1", ClQuaternion::fastSlerp, a, minusA, 1.0f, minusA},
        // Beyond the ends lerp and slerp extrapolate, fastSlerp stops.
        {"slerp 1.5", ClQuaternion::slerp, id, turn, 1.5f, quat(0, 0, std::sin(1.5f), std::cos(1.5f))},
        {"slerp -0.5", ClQuaternion::slerp, id, turn, -0.5f, quat(0, 0, std::sin(-0.5f), std::cos(-0.5f))},
        {"lerp 1.5", ClQuaternion::lerp, id, turn, 1.5f, quat(0, 0, 1.5f * s1, -0.5f + 1.5f * c1)},
        {"lerp -0.5", ClQuaternion::lerp, id, turn, -0.5f, quat(0, 0, -0.5f * s1, 1.5f - 0.5f * c1)},
        {"fastSlerp 1.5", ClQuaternion::fastSlerp, id, turn, 1.5f, turn},
        {"fastSlerp -0.5", ClQuaternion::fastSlerp, id, turn, -0.5f, id},
        // Nearly equal: slerp falls back to the linear blend.
        {"slerp equal", ClQuaternion::slerp, turn, turn, 0.25f, turn},
    };
    for (const Case& c : cases)
    {
        ClQuaternion out = quat(9, 9, 9, 9);
        // The three functions share one signature, so the table can hold them as plain function
        // pointers.
        c.blend(c.from, c.to, c.t, out);
        SCOPED_TRACE(c.what);
        expectNear(out, c.expected, 2e-6f);
    }
}
