/*
 * Holds four floats and does plain componentwise arithmetic on them, w included; nothing here
 * divides by w or normalises.
 */
#pragma once
#include "QzMath/ClVector3d.h"

// A 4-component (homogeneous) vector.
struct ClVector4d
{
    // Three views of the same 16 bytes: writing v[3] changes w.
    union
    {
        struct
        {
            float x, y, z, w;
        };
        float maXyzw[4];
        float v[4];
    };

    // Leaves all four components unset, so assign them before reading.
    ClVector4d() {}
    ClVector4d(float x_, float y_, float z_, float w_)
    {
        x = x_;
        y = y_;
        z = z_;
        w = w_;
    }
    ClVector4d(const ClVector4d& o)
    {
        x = o.x;
        y = o.y;
        z = o.z;
        w = o.w;
    }
    // Not explicit, so a ClVector3d passes wherever a ClVector4d is expected, as a homogeneous
    // point.
    ClVector4d(const ClVector3d& o)
    {
        x = o.x;
        y = o.y;
        z = o.z;
        w = 1.0f;
    }
    ClVector4d& operator=(const ClVector4d& o)
    {
        x = o.x;
        y = o.y;
        z = o.z;
        w = o.w;
        return *this;
    }

    float getX() const { return x; }
    float getY() const { return y; }
    float getZ() const { return z; }
    float getW() const { return w; }

    // w is summed too: adding a ClVector3d converts it first, which takes a w of 1 to 2.
    ClVector4d& operator+=(const ClVector4d& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
};

static_assert(sizeof(ClVector4d) == 16);

inline ClVector4d operator+(const ClVector4d& a, const ClVector4d& b)
{
    return ClVector4d(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
// Two points with w = 1 give w = 0, a direction.
inline ClVector4d operator-(const ClVector4d& a, const ClVector4d& b)
{
    return ClVector4d(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline ClVector4d operator*(const ClVector4d& v, float s)
{
    return ClVector4d(v.x * s, v.y * s, v.z * s, v.w * s);
}
