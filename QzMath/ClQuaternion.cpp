/*
 * Converts rotations between quaternions, axis and angle, matrices and Euler angles, and
 * interpolates between two of them. The matrix form is the hub: the Euler conversions and multVec
 * go through set(const ClMatrix&) or get(ClMatrix&), so they share one sign convention. The
 * interpolators use dot to see whether the second input needs its sign turned, then blend to form
 * the weighted sum. Between its end points fastSlerp rescales that sum to length 1, while lerp and
 * slerp return it as it comes.
 */
#include "QzMath/ClQuaternion.h"

#include <cmath>

// Aggregate initialization: constant, so ready before any static initializer runs.
const ClQuaternion ClQuaternion::scmIdentity = {{0.0f, 0.0f, 0.0f, 1.0f}};

namespace
{

float sqrtf64(float v)
{
    return static_cast<float>(std::sqrt(static_cast<double>(v)));
}

float dot(const ClQuaternion& a, const ClQuaternion& b)
{
    const float* p = a.maQuaternion;
    const float* q = b.maQuaternion;
    return (p[0] * q[0] + p[1] * q[1]) + p[2] * q[2] + p[3] * q[3];
}

// Component i of out depends only on component i of a and b, so out may be the same object as
// either.
void blend(const ClQuaternion& a, float ka, const ClQuaternion& b, float kb, ClQuaternion& out)
{
    for (int i = 0; i < 4; ++i)
    {
        out.maQuaternion[i] = ka * a.maQuaternion[i] + kb * b.maQuaternion[i];
    }
}

// Negating all four components gives the same rotation, since the matrix holds only products of
// two components.
ClQuaternion negated(const ClQuaternion& q)
{
    return {{-q.maQuaternion[0], -q.maQuaternion[1], -q.maQuaternion[2], -q.maQuaternion[3]}};
}

} // namespace

// The axis is used as given, so the result has length 1 only for an axis of length 1. A quarter
// turn about (0, 0, 1) gives roughly (0, 0, 0.707, 0.707).
void ClQuaternion::set(float angle, const ClVector3d& axis)
{
    const double half = static_cast<double>(angle * 0.5f);
    const float s = static_cast<float>(std::sin(half));
    maQuaternion[0] = s * axis.x;
    maQuaternion[1] = s * axis.y;
    maQuaternion[2] = s * axis.z;
    maQuaternion[3] = static_cast<float>(std::cos(half));
}

void ClQuaternion::identity()
{
    set(0.0f, ClVector3d(0, 0, 1));
}

void ClQuaternion::set(const ClMatrix& m)
{
    const float trace = m._11 + m._22 + m._33;
    float* q = maQuaternion;
    // A positive trace means r is above 1 and w above 0.5, so the division by r is well
    // conditioned. Otherwise w may be near 0 and the largest diagonal element picks the component
    // to solve first.
    if (trace > 0.0f)
    {
        const float r = sqrtf64(trace + 1.0f);
        q[3] = r * 0.5f;
        const float f = 0.5f / r;
        q[0] = (m.m4x4[2][1] - m.m4x4[1][2]) * f;
        q[1] = (m.m4x4[0][2] - m.m4x4[2][0]) * f;
        q[2] = (m.m4x4[1][0] - m.m4x4[0][1]) * f;
        return;
    }
    static const int scaNext[3] = {1, 2, 0};
    int i = 0;
    if (m.m4x4[1][1] > m.m4x4[0][0])
    {
        i = 1;
    }
    if (m.m4x4[2][2] > m.m4x4[i][i])
    {
        i = 2;
    }
    // j and k follow i in cyclic order, which keeps the sign of w right for each i. For a half
    // turn about z the diagonal is (-1, -1, 1): i is 2, r is 2, z becomes 1 and the rest 0.
    const int j = scaNext[i];
    const int k = scaNext[j];
    const float r = sqrtf64(m.m4x4[i][i] - (m.m4x4[j][j] + m.m4x4[k][k]) + 1.0f);
    q[i] = r * 0.5f;
    const float f = r != 0.0f ? 0.5f / r : 0.0f;
    q[3] = (m.m4x4[k][j] - m.m4x4[j][k]) * f;
    q[j] = (m.m4x4[j][i] + m.m4x4[i][j]) * f;
    q[k] = (m.m4x4[k][i] + m.m4x4[i][k]) * f;
}

void ClQuaternion::get(ClMatrix& m) const
{
    const float x = maQuaternion[0];
    const float y = maQuaternion[1];
    const float z = maQuaternion[2];
    const float w = maQuaternion[3];
    // Also catches the all-zero quaternion, whose squared length would make the division below
    // fail.
    if (x == 0.0f && y == 0.0f && z == 0.0f)
    {
        m.loadIdentity();
        return;
    }
    // Divides by the squared length, so the quaternion need not be unit.
    const float s = 2.0f / (x * x + y * y + z * z + w * w);
    m = ClMatrix(1.0f - s * (y * y + z * z), s * (x * y - w * z), s * (x * z + w * y), 0.0f, //
                 s * (x * y + w * z), 1.0f - s * (x * x + z * z), s * (y * z - w * x), 0.0f, //
                 s * (x * z - w * y), s * (y * z + w * x), 1.0f - s * (x * x + y * y), 0.0f, //
                 0.0f, 0.0f, 0.0f, 1.0f);
}

void ClQuaternion::set(const ClVector3d& angles)
{
    ClMatrix m;
    // The matrix constructor sets nothing and rotate appends to what is there, so the identity has
    // to come first.
    m.loadIdentity();
    m.rotate(angles.x, angles.y, angles.z);
    set(m);
}

void ClQuaternion::get(ClVector3d& angles) const
{
    ClMatrix m;
    get(m);
    angles = m.getEulerAngles();
}

void ClQuaternion::get(float& angle, ClVector3d& axis) const
{
    // A unit quaternion's w can round just past 1; acos would give NaN.
    float w = maQuaternion[3];
    if (w > 1.0f)
    {
        w = 1.0f;
    }
    else if (w < -1.0f)
    {
        w = -1.0f;
    }
    angle = 2.0f * static_cast<float>(std::acos(static_cast<double>(w)));
    if (angle == 0.0f)
    {
        axis.set(0, 0, 1);
        return;
    }
    // Reached with no vector part but a nonzero angle, as for w = -1, where acos gives a full
    // turn. That is no rotation, so angle 0 and a z axis are reported.
    if (maQuaternion[0] == 0.0f && maQuaternion[1] == 0.0f && maQuaternion[2] == 0.0f)
    {
        axis.set(0, 0, 1);
        angle = 0.0f;
        return;
    }
    axis.set(maQuaternion[0], maQuaternion[1], maQuaternion[2]);
    normalize3d(axis);
}

void ClQuaternion::normalize()
{
    const float n = dot(*this, *this);
    // An all-zero quaternion has no direction to keep and stays as it is.
    if (n > 0.0f)
    {
        const float inv = 1.0f / sqrtf64(n);
        for (float& c : maQuaternion)
        {
            c *= inv;
        }
    }
}

ClVector3d ClQuaternion::multVec(const ClVector3d& v) const
{
    ClMatrix m;
    get(m);
    return m.transform4x3(v);
}

void ClQuaternion::lerp(const ClQuaternion& a, const ClQuaternion& b, float t, ClQuaternion& out)
{
    // With a negative dot the inputs lie more than a quarter circle apart, so b's negation is used
    // to take the shorter way round.
    const ClQuaternion other = dot(a, b) < 0.0f ? negated(b) : b;
    blend(a, 1.0f - t, other, t, out);
}

void ClQuaternion::fastSlerp(const ClQuaternion& a, const ClQuaternion& b, float t, ClQuaternion& out)
{
    if (t <= 0.0f)
    {
        out = a;
        return;
    }
    // Returns b with its own sign, even where the blend just below t = 1 would approach its
    // negation.
    if (t >= 1.0f)
    {
        out = b;
        return;
    }
    const ClQuaternion other = dot(a, b) < 0.0f ? negated(b) : b;
    ClQuaternion r;
    blend(a, 1.0f - t, other, t, r);
    const float length = sqrtf64(dot(r, r));
    if (length > 0.0f)
    {
        const float inv = 1.0f / length;
        for (float& c : r.maQuaternion)
        {
            c *= inv;
        }
    }
    out = r;
}

void ClQuaternion::slerp(const ClQuaternion& a, const ClQuaternion& b, float t, ClQuaternion& out)
{
    float d = dot(a, b);
    ClQuaternion other = b;
    if (d < 0.0f)
    {
        d = -d;
        other = negated(b);
    }
    float k0;
    float k1;
    // Nearly equal inputs make sin(theta) almost 0, so plain linear weights replace the division.
    // A d rounded just past 1 also lands there and never reaches acos.
    if (1.0f - d > 0.000001f)
    {
        const float theta = static_cast<float>(std::acos(static_cast<double>(d)));
        const float st = static_cast<float>(std::sin(static_cast<double>(theta)));
        // The weights follow the arc at even speed: for theta of 60 degrees and t = 0.5 both are
        // 0.5 / 0.866, about 0.577.
        k0 = static_cast<float>(std::sin(static_cast<double>((1.0f - t) * theta))) / st;
        k1 = static_cast<float>(std::sin(static_cast<double>(t * theta))) / st;
    }
    else
    {
        k0 = 1.0f - t;
        k1 = t;
    }
    blend(a, k0, other, k1, out);
}
