/*
 * Checks ClMatrix against products, inverses, camera and projection matrices worked out by hand,
 * exactly where the numbers are exact in float and within a tolerance elsewhere. Points are row
 * vectors on the left of the matrix, so translation sits in the fourth row and the product a * b
 * applies a first. The two projections are laid out for column vectors instead, which is why their
 * tests transpose the matrix or spell out the sums. The shared inputs are scGeneral and the
 * helpers from MathExpect.h.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QzMath/ClMatrix.h"
#include "tests/QzMath/MathExpect.h"

namespace
{

// The 0.5 in the fourth column makes w depend on x, so a routine that takes that column to be (0,
// 0, 0, 1) gives wrong results with this matrix.
const ClMatrix scGeneral(2, 1, 0, 0.5f, //
                         0, 3, 1, 0,    //
                         1, 0, 4, 0,    //
                         7, -2, 5, 1);

} // namespace

TEST(ClMatrix, ProductAppliesTheLeftMatrixFirst)
{
    const ClMatrix a = rigidMatrix();
    const ClMatrix b = scGeneral;
    const ClVector3d p(1.5f, -2.0f, 0.25f);

    ClMatrix after = a;
    after.multMatrix(b);
    const ClVector4d viaAfter = after.transform3d(p);
    const ClVector4d viaBoth = b.transform4d(a.transform3d(p));
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(viaAfter.v[i], viaBoth.v[i], 1e-4f) << i;
    }

    // multMatrixLocal puts b on the left, so b acts on the point before a. The two matrices do not
    // commute, so mixing up the orders shows.
    ClMatrix before = a;
    before.multMatrixLocal(b);
    const ClVector4d viaBefore = before.transform3d(p);
    const ClVector4d viaBothLocal = a.transform4d(b.transform3d(p));
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(viaBefore.v[i], viaBothLocal.v[i], 1e-4f) << i;
    }
}

TEST(ClMatrix, MultMatrix3x3KeepsTheFourthRowAndColumn)
{
    ClMatrix m = scGeneral;
    m.multMatrix3x3(rigidMatrix());
    ClMatrix full = scGeneral;
    // Row 0 of scGeneral has _14 = 0.5, so the full product adds 0.5 * (3, -5, 1.5) to its first
    // three elements. multMatrix3x3 must give the same rows even though it leaves _14 itself
    // alone.
    full.multMatrix(rigidMatrix());
    EXPECT_TRUE(m.getRow0() == full.getRow0());
    EXPECT_TRUE(m.getRow1() == full.getRow1());
    EXPECT_TRUE(m.getRow2() == full.getRow2());
    EXPECT_EQ(m._14, 0.5f);
    EXPECT_EQ(m._44, 1.0f);
    EXPECT_TRUE(m.getTranslation() == ClVector3d(7, -2, 5));
}

TEST(ClMatrix, TranslateForms)
{
    struct Case
    {
        const char* what;
        ClMatrix start;
        bool vectorForm;
        bool local;
        ClMatrix expected;
    };
    const ClMatrix projective(1, 0, 0, 2, 0, 1, 0, 3, 0, 0, 1, 4, 0, 0, 0, 1);
    ClMatrix turned;
    turned.fastCreateRotationMatrix(0, 0, 1.5707963705062866f);
    // The float form adds the offset to the fourth row alone. The vector form is a true product,
    // in which a row gains its own fourth element times the offset: row 0 goes from (1, 0, 0, 2)
    // to (1, 0, 0) + 2 * (1, 2, 3) = (3, 4, 6).
    const Case cases[] = {
        {"identity", identityMatrix(), false, false, ClMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1)},
        {"projective, floats", projective, false, false, ClMatrix(1, 0, 0, 2, 0, 1, 0, 3, 0, 0, 1, 4, 1, 2, 3, 1)},
        {"projective, vector", projective, true, false, ClMatrix(3, 4, 6, 2, 3, 7, 9, 3, 4, 8, 13, 4, 1, 2, 3, 1)},
        // Along the object's own axes: its x axis points along world y.
        {"turned, local", turned, false, true,
         ClMatrix(turned._11, turned._12, 0, 0, turned._21, turned._22, 0, 0, 0, 0, 1, 0,
                  1 * turned._11 + 2 * turned._21, 1 * turned._12 + 2 * turned._22, 3, 1)},
    };
    for (const Case& c : cases)
    {
        ClMatrix m = c.start;
        if (c.local)
        {
            m.translateLocal(ClVector3d(1, 2, 3));
        }
        else if (c.vectorForm)
        {
            m.translate(ClVector3d(1, 2, 3));
        }
        else
        {
            m.translate(1, 2, 3);
        }
        SCOPED_TRACE(c.what);
        expectNear(m, c.expected, 1e-6f);
    }
    // The expected entry is computed from turned, so its values are pinned here too: after the
    // quarter turn the local offset (1, 2) becomes 1 * (0, 1) + 2 * (-1, 0) = (-2, 1).
    EXPECT_NEAR(cases[3].expected._41, -2.0f, 1e-6f);
    EXPECT_NEAR(cases[3].expected._42, 1.0f, 1e-6f);
}

TEST(ClMatrix, ScaleAppendsAndScaleLocalPrepends)
{
    ClMatrix m = scGeneral;
    // Appending multiplies the columns, so the translation is scaled as well: 7 becomes 14.
    m.scale(2, 3, 4);
    EXPECT_TRUE(m == ClMatrix(4, 3, 0, 0.5f, 0, 9, 4, 0, 2, 0, 16, 0, 14, -6, 20, 1));
    m = scGeneral;
    // Prepending multiplies the first three rows: the translation stays and _14 goes from 0.5 to
    // 1.
    m.scaleLocal(2, 3, 4);
    EXPECT_TRUE(m == ClMatrix(4, 2, 0, 1, 0, 9, 3, 0, 4, 0, 16, 0, 7, -2, 5, 1));
}

TEST(ClMatrix, TransformForms)
{
    const ClMatrix m = scGeneral;
    const ClVector3d p(1, 2, 3);
    // Row (1, 2, 3, 1) times the matrix: (12, 5, 19, 1.5).
    EXPECT_TRUE(m.transform4x3(p) == ClVector3d(12, 5, 19));
    float out[3];
    m.transform3d(out, p);
    EXPECT_EQ(out[2], 19.0f);
    EXPECT_EQ(m.transform3d(p).w, 1.5f);
    // The result is divided by w, so x is 12 / 1.5 = 8.
    expectNear(m.transformCoord(p), ClVector3d(8, 5.0f / 1.5f, 19.0f / 1.5f), 1e-6f);
    // Without the translation: (12, 5, 19) - (7, -2, 5) = (5, 7, 14).
    EXPECT_TRUE(m.transform3x3(p) == ClVector3d(5, 7, 14));
}

TEST(ClMatrix, EulerAngles)
{
    const float pi = 3.14159265f;
    struct Case
    {
        ClMatrix m;
        ClVector3d expected;
    };
    ClMatrix turned;
    // The y angle 2.0 is beyond pi/2, outside the arcsine's range, so reading back gives the other
    // triple for the same rotation: (x - pi, pi - y, z - pi).
    turned.fastCreateRotationMatrix(0.3f, 2.0f, 1.0f);
    // _13 just past +-1 by rounding.
    const ClMatrix above(0, 0, 1.0000001f, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1);
    // The arcsine of a value past 1 is NaN, so finite expected angles mean _13 has to be limited
    // first. The sign flips: +1 reads as -pi/2.
    const ClMatrix below(0, 0, -1.0000001f, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1);
    const Case cases[] = {
        {turned, {0.3f - pi, pi - 2.0f, 1.0f - pi}},
        {above, {0, -pi / 2, 0}},
        {below, {0, pi / 2, 0}},
    };
    for (const Case& c : cases)
    {
        const ClVector3d e = c.m.getEulerAngles();
        expectNear(e, c.expected, 2e-6f);
        EXPECT_TRUE(e == c.m.getEulerAnglesFast());
    }
}

TEST(ClMatrix, InversesGiveTheIdentity)
{
    struct Case
    {
        const char* what;
        ClMatrix m;
        bool rigid;
    };
    // Zero diagonal: the elimination has to pivot.
    const ClMatrix permuted(0, 2, 0, 0, 0, 0, 3, 0, 4, 0, 0, 0, 1, 1, 1, 1);
    // fastInverse gets just the rotation plus translation; the same matrix also goes through
    // inverse, so both routines are held to one result.
    const Case cases[] = {
        {"rigid, fast", rigidMatrix(), true},
        {"rigid", rigidMatrix(), false},
        {"general", scGeneral, false},
        {"permuted", permuted, false},
    };
    for (const Case& c : cases)
    {
        ClMatrix inv = c.m;
        if (c.rigid)
        {
            inv.fastInverse();
        }
        else
        {
            inv.inverse();
        }
        ClMatrix product = c.m;
        product.multMatrix(inv);
        SCOPED_TRACE(c.what);
        expectNear(product, identityMatrix(), 2e-6f);
    }
}

TEST(ClMatrix, InverseOfASingularMatrixIsNotFinite)
{
    // Row 1 is twice row 0, so the determinant is 0. One infinite or NaN element is enough for the
    // test; which element it is stays open.
    ClMatrix m(1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    m.inverse();
    bool allFinite = true;
    for (float f : m.m)
    {
        allFinite = allFinite && std::isfinite(f);
    }
    EXPECT_FALSE(allFinite);
}

TEST(ClMatrix, Orthonormalize)
{
    // Row 0 keeps its direction, row 1 loses its part along row 0, so (1, 1, 0) becomes (0, 1, 0),
    // and the translation is untouched.
    ClMatrix skewed(2, 0, 0, 0, 1, 1, 0, 0, 5, 5, 5, 0, 1, 2, 3, 1);
    skewed.orthonormalize();
    expectNear(skewed, ClMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1), 1e-7f);

    // Rows 1 and 2 are already unit vectors, yet they must go to zero along with row 0.
    // Subtracting projections would have left them alone; cross products starting from row 0 do
    // not.
    ClMatrix zeroX(0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1);
    zeroX.orthonormalize();
    EXPECT_TRUE(zeroX.getRow0() == ClVector3d(0, 0, 0));
    EXPECT_TRUE(zeroX.getRow1() == ClVector3d(0, 0, 0));
    EXPECT_TRUE(zeroX.getRow2() == ClVector3d(0, 0, 0));
    EXPECT_TRUE(zeroX.getTranslation() == ClVector3d(4, 5, 6));
}

TEST(ClMatrix, LookAt)
{
    ClMatrix view;
    // The identity result fixes the view axes: x is right, y is forward, z is up.
    view.lookAtRH(ClVector3d(0, 0, 0), ClVector3d(0, 1, 0), ClVector3d(0, 0, 1));
    EXPECT_TRUE(view == identityMatrix());

    // Camera at (5, 0, 2) looking along -x: right is +y, a point ahead has positive view y.
    view.lookAtRH(ClVector3d(5, 0, 2), ClVector3d(0, 0, 2), ClVector3d(0, 0, 3));
    expectNear(view.transform4x3(ClVector3d(0, 0, 2)), ClVector3d(0, 5, 0), 1e-6f);
    expectNear(view.transform4x3(ClVector3d(5, 1, 3)), ClVector3d(1, 0, 1), 1e-6f);

    // Looking straight along up: the sideways axes collapse to zero, no NaN.
    view.lookAtRH(ClVector3d(0, 0, 0), ClVector3d(0, 0, 1), ClVector3d(0, 0, 1));
    // Row 0 holds the x components of right, forward and up. Right and up have collapsed, and
    // forward is (0, 0, 1), so the whole row is zero.
    EXPECT_TRUE(view.getRow0() == ClVector3d(0, 0, 0));
    EXPECT_FALSE(std::isnan(view._11));
}

TEST(ClMatrix, PerspectiveInColumnLayout)
{
    ClMatrix p;
    p.perspectiveFovXyRH(1.0f, 4.0f, 3.0f, 1.0f, 100.0f);
    const float cot = 1.8304877217f; // 1 / tan(0.5)
    const ClMatrix expected(cot * 0.75f, 0, 0, 0, 0, cot, 0, 0, 0, 0, 100.0f / 99.0f, 100.0f / 99.0f, 0, 0, -1, 0);
    expectNear(p, expected, 1e-6f);
    EXPECT_NEAR(p._11, 1.3729f, 1e-4f);

    // Column vectors: a view point at depth d is (0, 0, -d, 1); depth is 0 at near, -1 at far.
    const float depths[][2] = {{1.0f, 0.0f}, {100.0f, -1.0f}};
    // With _33 = _34 = 100/99, depth 1 gives 100/99 * (1 - 1) = 0, and depth 100 gives 100/99 * (1
    // - 100) / 100 = -1.
    for (const auto& d : depths)
    {
        const float z = p._33 * -d[0] + p._34;
        const float w = p._43 * -d[0];
        EXPECT_NEAR(z / w, d[1], 1e-6f) << d[0];
    }
}

TEST(ClMatrix, OrthographicInColumnLayout)
{
    struct Case
    {
        float top, bottom, left, right, zNear, zFar;
    };
    // The screen with y down, and a centred 16:9 view.
    const Case cases[] = {{0, 480, 0, 640, 0, -16777215.0f}, {228, -228, -416, 416, 0, 500}};
    for (const Case& c : cases)
    {
        ClMatrix p;
        p.orthographic(c.top, c.bottom, c.left, c.right, c.zNear, c.zFar);
        // Column vectors: the top-left near corner and the bottom-right far corner.
        p.transpose();
        // Depth runs from -1 at near to 0 at far here, the opposite direction to the perspective
        // test.
        expectNear(p.transform4x3(ClVector3d(c.left, c.top, -c.zNear)), ClVector3d(-1, 1, -1), 1e-6f);
        expectNear(p.transform4x3(ClVector3d(c.right, c.bottom, -c.zFar)), ClVector3d(1, -1, 0), 1e-6f);
        // w stays 1, so transform4x3 needs no division afterwards.
        EXPECT_TRUE(p.transform3d(ClVector3d(5, 6, 7)).w == 1.0f);
    }
}

TEST(ClMatrix, EqualityTreatsZerosAlikeAndNaNAsUnequal)
{
    ClMatrix a = identityMatrix();
    ClMatrix b = identityMatrix();
    // Zero and minus zero differ in their bits while a NaN can match itself bit for bit, so a
    // bytewise comparison would fail both checks.
    b._41 = -0.0f;
    EXPECT_TRUE(a == b);
    a._23 = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(a == a);
}
