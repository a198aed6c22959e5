/*
 * Gives the math tests tolerance comparisons for vectors and matrices, checked element by element,
 * plus two ready-made matrices.
 */
#pragma once
#include <gtest/gtest.h>

#include "QzMath/ClMatrix.h"

inline void expectNear(const ClVector3d& a, const ClVector3d& b, float tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

inline void expectNear(const ClMatrix& a, const ClMatrix& b, float tolerance)
{
    for (int i = 0; i < 16; ++i)
    {
        // The label turns the flat index into row and column, counted from 1: index 6 reads as
        // _23.
        EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element _" << (i / 4 + 1) << (i % 4 + 1);
    }
}

inline ClMatrix identityMatrix()
{
    ClMatrix m;
    m.loadIdentity();
    return m;
}

// A rotation plus translation with no special angles.
inline ClMatrix rigidMatrix()
{
    ClMatrix m;
    m.fastCreateRotationMatrix(0.4f, -0.7f, 2.2f);
    m.translate(3.0f, -5.0f, 1.5f);
    return m;
}
