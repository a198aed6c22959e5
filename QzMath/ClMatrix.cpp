/*
 * Builds, combines, inverts and applies 4x4 matrices for row vectors: a point multiplies from the
 * left, rows 1 to 3 are the axes and row 4 is the translation. In a product the left factor
 * therefore acts first. Plain operations multiply on the right and work in the outer space, while
 * the Local ones multiply on the left and work in the matrix's own space. The perspective and
 * orthographic builders are the exception: they lay their result out for column vectors, with the
 * offsets in column 4.
 */
#include "QzMath/ClMatrix.h"

#include <cmath>

namespace
{

float sinf64(float a)
{
    return static_cast<float>(std::sin(static_cast<double>(a)));
}
float cosf64(float a)
{
    return static_cast<float>(std::cos(static_cast<double>(a)));
}

// r = a x b, formed in a temporary so r may alias a or b.
void product(const ClMatrix& a, const ClMatrix& b, ClMatrix& r)
{
    ClMatrix t;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            t.m4x4[i][j] = a.m4x4[i][0] * b.m4x4[0][j] + a.m4x4[i][1] * b.m4x4[1][j] + a.m4x4[i][2] * b.m4x4[2][j] +
                           a.m4x4[i][3] * b.m4x4[3][j];
        }
    }
    r = t;
}

// Built on demand: static initializers of other files may use matrices first.
ClMatrix identity()
{
    return ClMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

// A positive angle turns y towards z: at pi/2 the point (0, 1, 0) goes to (0, 0, 1).
ClMatrix rotationX(float a)
{
    const float s = sinf64(a);
    const float c = cosf64(a);
    ClMatrix r = identity();
    r._22 = c;
    r._23 = s;
    r._32 = -s;
    r._33 = c;
    return r;
}

// A positive angle turns z towards x, which is why the signs sit the other way round from the X
// and Z versions.
ClMatrix rotationY(float a)
{
    const float s = sinf64(a);
    const float c = cosf64(a);
    ClMatrix r = identity();
    r._11 = c;
    r._13 = -s;
    r._31 = s;
    r._33 = c;
    return r;
}

ClMatrix rotationZ(float a)
{
    const float s = sinf64(a);
    const float c = cosf64(a);
    ClMatrix r = identity();
    r._11 = c;
    r._12 = s;
    r._21 = -s;
    r._22 = c;
    return r;
}

// Rx(x) x Ry(y) x Rz(z).
ClMatrix rotationEuler(float x, float y, float z)
{
    const float sx = sinf64(x);
    const float cx = cosf64(x);
    const float sy = sinf64(y);
    const float cy = cosf64(y);
    const float sz = sinf64(z);
    const float cz = cosf64(z);
    return ClMatrix(cy * cz, cy * sz, -sy, 0.0f,                                   //
                    sx * sy * cz - cx * sz, sx * sy * sz + cx * cz, sx * cy, 0.0f, //
                    cx * sy * cz + sx * sz, cx * sy * sz - sx * cz, cx * cy, 0.0f, //
                    0.0f, 0.0f, 0.0f, 1.0f);
}

// Rotation about an arbitrary axis through the origin. The axis must have unit length, or the
// result also scales and shears. With n = (0, 0, 1) it reduces to rotationZ(a).
ClMatrix rotationAxis(const ClVector3d& n, float a)
{
    const float s = sinf64(a);
    const float c = cosf64(a);
    const float t = 1.0f - c;
    const float x = n.x;
    const float y = n.y;
    const float z = n.z;
    return ClMatrix(t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0.0f, //
                    t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0.0f, //
                    t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0.0f, //
                    0.0f, 0.0f, 0.0f, 1.0f);
}

} // namespace

ClMatrix::ClMatrix(float a11, float a12, float a13, float a14, float a21, float a22, float a23, float a24, float a31,
                   float a32, float a33, float a34, float a41, float a42, float a43, float a44)
{
    _11 = a11;
    _12 = a12;
    _13 = a13;
    _14 = a14;
    _21 = a21;
    _22 = a22;
    _23 = a23;
    _24 = a24;
    _31 = a31;
    _32 = a32;
    _33 = a33;
    _34 = a34;
    _41 = a41;
    _42 = a42;
    _43 = a43;
    _44 = a44;
}

void ClMatrix::loadIdentity()
{
    *this = identity();
}

// Writes the upper 3x3 part only; the translation and the fourth column keep their values.
void ClMatrix::setAxes(const ClVector3d& x, const ClVector3d& y, const ClVector3d& z)
{
    _11 = x.x;
    _12 = x.y;
    _13 = x.z;
    _21 = y.x;
    _22 = y.y;
    _23 = y.z;
    _31 = z.x;
    _32 = z.y;
    _33 = z.z;
}

ClMatrix ClMatrix::operator+(const ClMatrix& o) const
{
    ClMatrix r;
    for (int i = 0; i < 16; ++i)
    {
        r.m[i] = m[i] + o.m[i];
    }
    return r;
}

ClMatrix ClMatrix::operator*(float s) const
{
    ClMatrix r;
    for (int i = 0; i < 16; ++i)
    {
        r.m[i] = m[i] * s;
    }
    return r;
}

// Exact comparison without tolerance. A matrix holding a NaN is not equal even to itself.
bool ClMatrix::operator==(const ClMatrix& o) const
{
    for (int i = 0; i < 16; ++i)
    {
        if (!(m[i] == o.m[i]))
        {
            return false;
        }
    }
    return true;
}

// The current transform acts first and o after it.
void ClMatrix::multMatrix(const ClMatrix& o)
{
    product(*this, o, *this);
}

void ClMatrix::multMatrixLocal(const ClMatrix& o)
{
    product(o, *this, *this);
}

// Takes only the axes of the full product, so this matrix keeps its own translation. The axes are
// free of o's translation as long as the fourth column here is zero in rows 1 to 3.
void ClMatrix::multMatrix3x3(const ClMatrix& o)
{
    ClMatrix t;
    product(*this, o, t);
    setAxes(t.getRow0(), t.getRow1(), t.getRow2());
}

void ClMatrix::transpose()
{
    for (int i = 0; i < 4; ++i)
    {
        // Starting above the diagonal swaps each pair once; a full loop would swap it back.
        for (int j = i + 1; j < 4; ++j)
        {
            const float t = m4x4[i][j];
            m4x4[i][j] = m4x4[j][i];
            m4x4[j][i] = t;
        }
    }
}

// Scales columns, as if a scaling were applied afterwards, so the translation is scaled too.
// scaleLocal scales the axis rows and leaves the translation alone.
void ClMatrix::scale(float x, float y, float z)
{
    for (int i = 0; i < 4; ++i)
    {
        m4x4[i][0] *= x;
        m4x4[i][1] *= y;
        m4x4[i][2] *= z;
    }
}

void ClMatrix::scaleLocal(float x, float y, float z)
{
    for (int j = 0; j < 4; ++j)
    {
        m4x4[0][j] *= x;
        m4x4[1][j] *= y;
        m4x4[2][j] *= z;
    }
}

void ClMatrix::translate(float x, float y, float z)
{
    _41 += x;
    _42 += y;
    _43 += z;
}

// Weights the offset by the fourth column, as a true matrix product does. When that column is (0,
// 0, 0, 1) the result equals the three-float version, which adds to row 4 directly.
void ClMatrix::translate(const ClVector3d& v)
{
    for (int i = 0; i < 4; ++i)
    {
        const float w = m4x4[i][3];
        m4x4[i][0] += w * v.x;
        m4x4[i][1] += w * v.y;
        m4x4[i][2] += w * v.z;
    }
}

// Moves along the matrix's own axes: after a quarter turn about z the first row is (0, 1, 0), so
// an x of 2 adds 2 to the y translation.
void ClMatrix::translateLocal(float x, float y, float z)
{
    for (int j = 0; j < 4; ++j)
    {
        m4x4[3][j] = x * m4x4[0][j] + y * m4x4[1][j] + z * m4x4[2][j] + m4x4[3][j];
    }
}

// Ignores the fourth column, so it suits affine matrices; a projection needs transformCoord and
// its divide.
ClVector3d ClMatrix::transform4x3(const ClVector3d& p) const
{
    return ClVector3d(p.x * _11 + p.y * _21 + p.z * _31 + _41, p.x * _12 + p.y * _22 + p.z * _32 + _42,
                      p.x * _13 + p.y * _23 + p.z * _33 + _43);
}

void ClMatrix::transform4x3(const ClVector3d& p, ClVector3d& out) const
{
    out = transform4x3(p);
}

void ClMatrix::transform3d(float* out, const ClVector3d& p) const
{
    const ClVector3d r = transform4x3(p);
    out[0] = r.x;
    out[1] = r.y;
    out[2] = r.z;
}

ClVector4d ClMatrix::transform3d(const ClVector3d& p) const
{
    return transform4d(ClVector4d(p));
}

ClVector4d ClMatrix::transform4d(const ClVector4d& v) const
{
    return ClVector4d(v.x * _11 + v.y * _21 + v.z * _31 + v.w * _41, v.x * _12 + v.y * _22 + v.z * _32 + v.w * _42,
                      v.x * _13 + v.y * _23 + v.z * _33 + v.w * _43, v.x * _14 + v.y * _24 + v.z * _34 + v.w * _44);
}

// Applies the full matrix and divides by w. A w of zero gives infinities or NaNs, which are not
// caught.
ClVector3d ClMatrix::transformCoord(const ClVector3d& p) const
{
    const ClVector4d r = transform3d(p);
    const float inv = 1.0f / r.w;
    return ClVector3d(r.x * inv, r.y * inv, r.z * inv);
}

// For directions: the translation row is left out.
ClVector3d ClMatrix::transform3x3(const ClVector3d& d) const
{
    return ClVector3d(d.x * _11 + d.y * _21 + d.z * _31, d.x * _12 + d.y * _22 + d.z * _32,
                      d.x * _13 + d.y * _23 + d.z * _33);
}

// Undoes rotationEuler, where -_13 is sin y and the other two pairs share a factor cos y that
// cancels in atan2. The rows must be unscaled. y comes back within a quarter turn of zero, so y =
// 2 returns as about 1.14 with x and z half a turn off, the same rotation. With y at a quarter
// turn that factor vanishes and x and z can no longer be told apart.
ClVector3d ClMatrix::getEulerAngles() const
{
    // Rounding can push the sine just past 1; asin would give NaN.
    float s = -_13;
    if (s < -1.0f)
    {
        s = -1.0f;
    }
    else if (s > 1.0f)
    {
        s = 1.0f;
    }
    const float y = static_cast<float>(std::asin(static_cast<double>(s)));
    const float x = static_cast<float>(std::atan2(static_cast<double>(_23), static_cast<double>(_33)));
    const float z = static_cast<float>(std::atan2(static_cast<double>(_12), static_cast<double>(_11)));
    return ClVector3d(x, y, z);
}

// Inverts a rotation plus translation by transposing the axes and projecting the negated
// translation onto them. It holds only for orthonormal axes: a scale of 2 would stay 2 instead of
// becoming 0.5. The copy is needed because elements are overwritten while others are still being
// read.
void ClMatrix::fastInverse()
{
    const ClMatrix o = *this;
    const float tx = o._41;
    const float ty = o._42;
    const float tz = o._43;
    _12 = o._21;
    _13 = o._31;
    _21 = o._12;
    _23 = o._32;
    _31 = o._13;
    _32 = o._23;
    _41 = -(tx * o._11 + ty * o._12 + tz * o._13);
    _42 = -(tx * o._21 + ty * o._22 + tz * o._23);
    _43 = -(tx * o._31 + ty * o._32 + tz * o._33);
    _14 = 0.0f;
    _24 = 0.0f;
    _34 = 0.0f;
    _44 = 1.0f;
}

void ClMatrix::inverse()
{
    // Gauss-Jordan elimination with full pivoting. A singular matrix is not
    // detected; its zero pivot fills the result with infinities and NaNs.
    float a[4][4];
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            a[i][j] = m4x4[i][j];
        }
    }
    int used[4] = {0, 0, 0, 0};
    int pivotRow[4];
    int pivotColumn[4];
    for (int step = 0; step < 4; ++step)
    {
        float best = 0.0f;
        int row = 0;
        int column = 0;
        for (int j = 0; j < 4; ++j)
        {
            if (used[j] == 1)
            {
                continue;
            }
            for (int k = 0; k < 4; ++k)
            {
                // Accepting equality with the initial zero means that even an all-zero remainder
                // picks an unused row and column, rather than falling back to the defaults of 0.
                if (used[k] == 0 && std::fabs(a[j][k]) >= best)
                {
                    best = std::fabs(a[j][k]);
                    row = j;
                    column = k;
                }
            }
        }
        ++used[column];
        // Swapping rows brings the pivot onto the diagonal; the swap is recorded so it can be
        // undone at the end.
        if (row != column)
        {
            for (int l = 0; l < 4; ++l)
            {
                const float t = a[row][l];
                a[row][l] = a[column][l];
                a[column][l] = t;
            }
        }
        pivotRow[step] = row;
        pivotColumn[step] = column;
        const float p = 1.0f / a[column][column];
        // The inverse grows in the same array. Setting the pivot to 1 before scaling leaves
        // 1/pivot in its place, so a pivot of 5 becomes 0.2; the zero written in the other rows
        // below serves the same purpose.
        a[column][column] = 1.0f;
        for (int l = 0; l < 4; ++l)
        {
            a[column][l] *= p;
        }
        for (int ll = 0; ll < 4; ++ll)
        {
            if (ll == column)
            {
                continue;
            }
            const float d = a[ll][column];
            a[ll][column] = 0.0f;
            for (int l = 0; l < 4; ++l)
            {
                a[ll][l] -= a[column][l] * d;
            }
        }
    }
    // Row swaps of the input appear as column swaps of the inverse, and must be undone last to
    // first.
    for (int step = 3; step >= 0; --step)
    {
        if (pivotRow[step] == pivotColumn[step])
        {
            continue;
        }
        for (int k = 0; k < 4; ++k)
        {
            const float t = a[k][pivotRow[step]];
            a[k][pivotRow[step]] = a[k][pivotColumn[step]];
            a[k][pivotColumn[step]] = t;
        }
    }
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            m4x4[i][j] = a[i][j];
        }
    }
}

// Keeps the direction of row 1, rebuilds row 3 at right angles to rows 1 and 2, then row 2 from
// those two. Rows (2, 0, 0) and (1, 1, 0) become (1, 0, 0) and (0, 1, 0), with (0, 0, 1) third.
// The old third row is ignored, so the result is right-handed even if the input was mirrored.
// Parallel first rows leave no direction for the others.
void ClMatrix::orthonormalize()
{
    ClVector3d a = getRow0();
    normalize3d(a);
    ClVector3d c = crossProduct3d(a, getRow1());
    normalize3d(c);
    ClVector3d b = crossProduct3d(c, a);
    normalize3d(b);
    setAxes(a, b, c);
}

// Makes a world-to-view matrix: the axes go into columns, the transpose of a placement matrix, and
// row 4 moves the eye to the origin. The up vector need not be at right angles to the view, since
// it is rebuilt from the other two axes, but it must not be parallel to it.
void ClMatrix::lookAtRH(const ClVector3d& eye, const ClVector3d& at, const ClVector3d& up)
{
    // View space: x right, y forward, z up.
    ClVector3d u0 = up;
    normalize3d(u0);
    ClVector3d f = at - eye;
    normalize3d(f);
    ClVector3d r = crossProduct3d(f, u0);
    normalize3d(r);
    ClVector3d u = crossProduct3d(r, f);
    normalize3d(u);
    *this = ClMatrix(r.x, f.x, u.x, 0.0f, //
                     r.y, f.y, u.y, 0.0f, //
                     r.z, f.z, u.z, 0.0f, //
                     -dotProduct3d(r, eye), -dotProduct3d(f, eye), -dotProduct3d(u, eye), 1.0f);
}

void ClMatrix::perspectiveFovXyRH(float fov, float aspectX, float aspectY, float zNear, float zFar)
{
    // The graphics library's perspective helper, which takes degrees.
    const float degrees = fov * 57.2957763671875f;
    // The angle governs the vertical scale; the horizontal one is divided by the width-to-height
    // ratio.
    const float aspect = aspectX / aspectY;
    const float halfAngle = (0.5f * degrees) * 0.017453292f;
    const float cot = 1.0f / static_cast<float>(std::tan(static_cast<double>(halfAngle)));
    const float depth = 1.0f / (zFar - zNear);
    *this = ClMatrix(cot / aspect, 0.0f, 0.0f, 0.0f,                      //
                     0.0f, cot, 0.0f, 0.0f,                               //
                     0.0f, 0.0f, -zNear * depth, -(zFar * zNear) * depth, //
                     0.0f, 0.0f, -1.0f, 0.0f);

    // Third row becomes -(row 3 + row 4): depth 0 at near, -1 at far.
    ClMatrix flip = identity();
    // multMatrix combines columns, so transposing before and after makes it combine rows. With
    // near 1 and far 101, row 3 goes from (-0.01, -1.01) to (1.01, 1.01) in its last two places.
    // Points in front have negative z here, since w is -z.
    flip._33 = -1.0f;
    flip._43 = -1.0f;
    transpose();
    multMatrix(flip);
    transpose();
}

// Maps left and bottom to -1 and right and top to 1: with left 0 and right 800, x = 800 gives 2 -
// 1 = 1. Depth is -1 at z = -zNear and 0 at z = -zFar. Opposite bounds must differ, or the
// divisions yield infinities.
void ClMatrix::orthographic(float top, float bottom, float left, float right, float zNear, float zFar)
{
    const float x = 1.0f / (right - left);
    const float y = 1.0f / (top - bottom);
    const float z = 1.0f / (zFar - zNear);
    *this = ClMatrix(2.0f * x, 0.0f, 0.0f, -(right + left) * x, //
                     0.0f, 2.0f * y, 0.0f, -(top + bottom) * y, //
                     0.0f, 0.0f, -z, -zFar * z,                 //
                     0.0f, 0.0f, 0.0f, 1.0f);
}

// Turns about the outer x axis, so the translation swings round the origin as well. rotateXLocal
// leaves the translation in place and turns the matrix about its own x axis.
void ClMatrix::rotateX(float a)
{
    product(*this, rotationX(a), *this);
}

void ClMatrix::rotateY(float a)
{
    product(*this, rotationY(a), *this);
}

void ClMatrix::rotateZ(float a)
{
    product(*this, rotationZ(a), *this);
}

void ClMatrix::rotateXLocal(float a)
{
    product(rotationX(a), *this, *this);
}

void ClMatrix::rotateYLocal(float a)
{
    product(rotationY(a), *this, *this);
}

void ClMatrix::rotateZLocal(float a)
{
    product(rotationZ(a), *this, *this);
}

void ClMatrix::rotate(float x, float y, float z)
{
    product(*this, rotationEuler(x, y, z), *this);
}

void ClMatrix::rotateLocal(float x, float y, float z)
{
    product(rotationEuler(x, y, z), *this, *this);
}

// Replaces the whole matrix, translation included, instead of adding to it.
void ClMatrix::fastCreateRotationMatrix(float x, float y, float z)
{
    *this = rotationEuler(x, y, z);
}

// The axis is given in the outer space, and for rotateAxisLocal in the matrix's own. The pointer
// is dereferenced unchecked, so it must not be null.
void ClMatrix::rotateAxis(const ClVector3d* n, float a)
{
    product(*this, rotationAxis(*n, a), *this);
}

void ClMatrix::rotateAxisLocal(const ClVector3d* n, float a)
{
    product(rotationAxis(*n, a), *this, *this);
}
