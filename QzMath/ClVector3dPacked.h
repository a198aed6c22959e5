#pragma once
#include "QzMath/QzBE.h"

struct ClVector3d;

// Three floats without the pad: the form for large arrays and stored data.
struct ClVector3dPacked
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

    ClVector3dPacked() {}
    ClVector3dPacked(float x_, float y_, float z_)
    {
        x = x_;
        y = y_;
        z = z_;
    }
    ClVector3dPacked(const ClVector3d& other);
};

static_assert(sizeof(ClVector3dPacked) == 12);

// A packed vector as it lies in a big-endian data image.
struct ClVector3dPackedBE
{
    QzBE<float> x, y, z;

    ClVector3dPacked get() const { return ClVector3dPacked(x.get(), y.get(), z.get()); }
    void set(const ClVector3dPacked& p)
    {
        x.set(p.x);
        y.set(p.y);
        z.set(p.z);
    }
};

static_assert(sizeof(ClVector3dPackedBE) == 12 && alignof(ClVector3dPackedBE) == 1);

// The conversions to and from ClVector3d live with it.
#include "QzMath/ClVector3d.h"
