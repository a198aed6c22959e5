/*
 * Checks the matrix rotations: their direction, the difference between appended and local turns,
 * Euler angles, turns about a given axis and the zero angle. Plain forms apply the turn after what
 * the matrix already does, local forms apply it before, and many checks build one matrix in two
 * ways and compare them. Tables of member function pointers let one loop drive several rotations.
 * Exact comparison is kept for results that must agree bit for bit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "QzMath/ClMatrix.h"
#include "tests/QzMath/MathExpect.h"

namespace
{

// As a float this misses pi/2 by about 4.4e-8, so its cosine is not quite 0 and quarter turns are
// compared with a tolerance.
const float scHalfPi = 1.5707963705062866f;

ClMatrix translated(float x, float y, float z)
{
    ClMatrix m = identityMatrix();
    m.translate(x, y, z);
    return m;
}

} // namespace

TEST(ClMatrixRotation, AxisRotationsAreRightHanded)
{
    struct Case
    {
        void (ClMatrix::*rotation)(float);
        ClVector3d from, to;
    };
    // A positive quarter turn about z takes x to y, about x takes y to z, and about y takes z to
    // x.
    const Case cases[] = {
        {&ClMatrix::rotateZ, {1, 0, 0}, {0, 1, 0}},     {&ClMatrix::rotateZ, {0, 1, 0}, {-1, 0, 0}},
        {&ClMatrix::rotateX, {0, 1, 0}, {0, 0, 1}},     {&ClMatrix::rotateY, {0, 0, 1}, {1, 0, 0}},
        {&ClMatrix::fastRotateZ, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        ClMatrix m = identityMatrix();
        (m.*c.rotation)(scHalfPi);
        expectNear(m.transform4x3(c.from), c.to, 1e-7f);
    }
}

TEST(ClMatrixRotation, AppendedFormsTurnTheTranslationLocalFormsKeepIt)
{
    struct Case
    {
        void (ClMatrix::*rotation)(float);
        ClVector3d translation;
    };
    // An appended turn swings the object around the world's origin: about z, (10, 0, 0) goes to
    // (0, 10, 0). A local turn spins the object where it stands.
    const Case cases[] = {
        {&ClMatrix::rotateZ, {0, 10, 0}},      {&ClMatrix::rotateZLocal, {10, 0, 0}}, {&ClMatrix::rotateY, {0, 0, -10}},
        {&ClMatrix::rotateYLocal, {10, 0, 0}}, {&ClMatrix::rotateXLocal, {10, 0, 0}},
    };
    for (const Case& c : cases)
    {
        ClMatrix m = translated(10, 0, 0);
        (m.*c.rotation)(scHalfPi);
        expectNear(m.getTranslation(), c.translation, 1e-6f);
    }

    // A local turn acts in the object's frame: after turning z by 90 degrees,
    // a local x turn is a turn about world y.
    ClMatrix local = identityMatrix();
    local.rotateZ(scHalfPi);
    local.rotateXLocal(scHalfPi);
    // The same result with appended turns needs the opposite order, x before z.
    ClMatrix world = identityMatrix();
    world.rotateX(scHalfPi);
    world.rotateZ(scHalfPi);
    expectNear(local, world, 1e-7f);
}

TEST(ClMatrixRotation, EulerRotationRoundTrips)
{
    // The y angles stay within pi/2 of 0 and the others within pi, because beyond that the same
    // rotation has another set of angles and the round trip could not return these.
    const float angles[][3] = {{0.3f, 1.2f, -2.5f}, {-3.0f, -1.5f, 0.1f}, {2.0f, 0.0f, 3.1f}, {0, 0, 0}};
    for (const auto& a : angles)
    {
        ClMatrix built;
        built.fastCreateRotationMatrix(a[0], a[1], a[2]);
        ClMatrix turned = identityMatrix();
        turned.rotate(a[0], a[1], a[2]);
        EXPECT_TRUE(turned == built);

        // E(x, y, z) turns about x first, then y, then z.
        ClMatrix steps = identityMatrix();
        steps.rotateX(a[0]);
        steps.rotateY(a[1]);
        steps.rotateZ(a[2]);
        expectNear(steps, built, 1e-6f);

        ClMatrix local = identityMatrix();
        // From the identity there is nothing for a turn to go before or after, so the local and
        // appended forms agree.
        local.rotateLocal(a[0], a[1], a[2]);
        EXPECT_TRUE(local == built);

        // At y = -1.5, close to -pi/2, the x and z turns act about nearly the same axis and
        // rounding errors in them grow, which the wider tolerance leaves room for.
        expectNear(built.getEulerAngles(), ClVector3d(a[0], a[1], a[2]), 2e-5f);
    }
    ClMatrix none;
    none.fastCreateRotationMatrix(0, 0, 0);
    EXPECT_TRUE(none == identityMatrix());
}

TEST(ClMatrixRotation, FastCreateOverwritesTheTranslation)
{
    ClMatrix m = translated(1, 2, 3);
    // This element lies outside both the rotation and the translation, so finding it 0 afterwards
    // shows that more than those two parts is written.
    m._14 = 5.0f;
    m.fastCreateRotationMatrix(0.1f, 0.2f, 0.3f);
    EXPECT_TRUE(m.getTranslation() == ClVector3d(0, 0, 0));
    EXPECT_EQ(m._14, 0.0f);
    EXPECT_EQ(m._44, 1.0f);
}

TEST(ClMatrixRotation, AxisRotations)
{
    const ClVector3d z(0, 0, 1);
    ClMatrix byAxis = rigidMatrix();
    byAxis.rotateAxis(&z, 0.8f);
    ClMatrix byZ = rigidMatrix();
    byZ.rotateZ(0.8f);
    expectNear(byAxis, byZ, 1e-6f);

    ClMatrix localAxis = rigidMatrix();
    localAxis.rotateAxisLocal(&z, 0.8f);
    ClMatrix localZ = rigidMatrix();
    localZ.rotateZLocal(0.8f);
    expectNear(localAxis, localZ, 1e-6f);

    // The axis is used as given: a long axis stretches instead of turning.
    const ClVector3d longZ(0, 0, 2);
    ClMatrix stretched = identityMatrix();
    stretched.rotateAxis(&longZ, 0.8f);
    // A true rotation keeps rows at length 1, so a length above 1.5 can only come from the axis of
    // length 2. Callers must normalize the axis to get a pure turn.
    EXPECT_GT(stretched.getRow2().magnitude3d(), 1.5f);
}

TEST(ClMatrixRotation, ZeroAngleLeavesTheMatrix)
{
    const ClMatrix start = rigidMatrix();
    void (ClMatrix::*rotations[])(float) = {&ClMatrix::rotateX,      &ClMatrix::rotateY,      &ClMatrix::rotateZ,
                                            &ClMatrix::rotateXLocal, &ClMatrix::rotateYLocal, &ClMatrix::rotateZLocal};
    for (auto rotation : rotations)
    {
        // Each rotation gets a fresh copy, so an error in one cannot carry over into the next.
        ClMatrix m = start;
        (m.*rotation)(0.0f);
        expectNear(m, start, 1e-7f);
    }
}
