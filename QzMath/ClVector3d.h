/*
 * Provides the three-float vector for calculations, with conversions from and to the packed forms
 * and the usual arithmetic as free functions. Values enter through the converting constructors,
 * which for the big-endian form read each component with get(), and go back through the
 * ClVector3dPacked constructor defined below. The compound operators and normalize3d change their
 * vector in place, while the binary operators return a new one.
 */
#pragma once
#include <cmath>

#include "QzMath/ClVector3dPacked.h"

// The working 3-component vector. mPad rounds it to 16 bytes; nothing reads it
// and copies leave the destination's pad alone.
struct ClVector3d
{
    union
    {
        struct
        {
            float x, y, z;
        };
        float maXyz[3];
        float v[3];
    };
    float mPad;

    // Leaves all components unset, so a vector made this way must be written before it is read.
    ClVector3d() {}
    ClVector3d(float x_, float y_, float z_)
    {
        x = x_;
        y = y_;
        z = z_;
        mPad = 0.0f;
    }
    ClVector3d(const ClVector3d& o)
    {
        x = o.x;
        y = o.y;
        z = o.z;
    }
    ClVector3d(const ClVector3dPacked& o)
    {
        x = o.x;
        y = o.y;
        z = o.z;
    }
    ClVector3d(const ClVector3dPackedBE& o)
    {
        x = o.x.get();
        y = o.y.get();
        z = o.z.get();
    }
    ClVector3d& operator=(const ClVector3d& o)
    {
        x = o.x;
        y = o.y;
        z = o.z;
        return *this;
    }

    void set(float x_, float y_, float z_)
    {
        x = x_;
        y = y_;
        z = z_;
    }
    float getX() const { return x; }
    float getY() const { return y; }
    float getZ() const { return z; }

    // The squares are summed as floats and only the root is taken in double. (3, 4, 0) gives 5.
    float magnitude3d() const { return static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y + z * z))); }
    float magnitude2d() const { return static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y))); }

    // Exact comparison without a tolerance: 0 equals -0, and a NaN component makes the result
    // false.
    bool operator==(const ClVector3d& o) const { return x == o.x && y == o.y && z == o.z; }

    // Grows the box (min, max) by this point.
    void minMax(ClVector3d& min, ClVector3d& max) const
    {
        if (x < min.x)
        {
            min.x = x;
        }
        if (y < min.y)
        {
            min.y = y;
        }
        if (z < min.z)
        {
            min.z = z;
        }
        // Tested apart from the minimum, not as its else: in a box started with min above max, the
        // first point must set both. With min 100 and max -100, x = 5 becomes each of them.
        if (x > max.x)
        {
            max.x = x;
        }
        if (y > max.y)
        {
            max.y = y;
        }
        if (z > max.z)
        {
            max.z = z;
        }
    }

    ClVector3d& operator+=(const ClVector3d& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    ClVector3d& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Divides once and multiplies three times, so a result can differ in the last bit from
    // dividing each component.
    ClVector3d& operator/=(float s)
    {
        const float inv = 1.0f / s;
        x *= inv;
        y *= inv;
        z *= inv;
        return *this;
    }
};

// Three floats and the pad; adding a virtual function or another field would break this size.
static_assert(sizeof(ClVector3d) == 16);

// Defined here because it reads members of ClVector3d, which must be complete by then.
inline ClVector3dPacked::ClVector3dPacked(const ClVector3d& o)
{
    x = o.x;
    y = o.y;
    z = o.z;
}

inline ClVector3d operator+(const ClVector3d& a, const ClVector3d& b)
{
    return ClVector3d(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline ClVector3d operator-(const ClVector3d& a, const ClVector3d& b)
{
    return ClVector3d(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline ClVector3d operator*(float s, const ClVector3d& v)
{
    return ClVector3d(s * v.x, s * v.y, s * v.z);
}
inline ClVector3d operator*(const ClVector3d& v, float s)
{
    return ClVector3d(v.x * s, v.y * s, v.z * s);
}
// The order of the arguments matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping them
// flips the sign.
inline ClVector3d crossProduct3d(const ClVector3d& a, const ClVector3d& b)
{
    return ClVector3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float dotProduct3d(const ClVector3d& a, const ClVector3d& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Scales to length 1; a zero vector stays zero (no division by a zero length).
inline void normalize3d(ClVector3d& v)
{
    // Measured before any component changes, so all three are scaled by the same factor.
    const float length = v.magnitude3d();
    if (length > 0.0f)
    {
        const float inv = 1.0f / length;
        v.x *= inv;
        v.y *= inv;
        v.z *= inv;
    }
}
