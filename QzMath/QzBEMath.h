#pragma once
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"
#include "QzMath/QzBE.h"

// Vectors and matrices as data images store them: big-endian floats, read and
// written in place.

// Three floats and an unused one (16 bytes).
struct QzBEVector3d
{
    QzBE<float> x, y, z, mPad;

    ClVector3d get() const { return ClVector3d(x, y, z); }
    void set(const ClVector3d& v)
    {
        x = v.x;
        y = v.y;
        z = v.z;
    }
};
static_assert(sizeof(QzBEVector3d) == 16);

// Three floats (12 bytes).
struct QzBEVector3dPacked
{
    QzBE<float> x, y, z;

    ClVector3d get() const { return ClVector3d(x, y, z); }
    void set(const ClVector3d& v)
    {
        x = v.x;
        y = v.y;
        z = v.z;
    }
};
static_assert(sizeof(QzBEVector3dPacked) == 12);

// Sixteen floats, rows first, the translation in the fourth row (64 bytes).
struct QzBEMatrix
{
    QzBE<float> m[16];

    ClMatrix get() const
    {
        ClMatrix out;
        for (int i = 0; i < 16; ++i)
        {
            out.m[i] = m[i];
        }
        return out;
    }
    void set(const ClMatrix& in)
    {
        for (int i = 0; i < 16; ++i)
        {
            m[i] = in.m[i];
        }
    }
};
static_assert(sizeof(QzBEMatrix) == 64);
