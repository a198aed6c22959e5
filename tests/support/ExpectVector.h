#pragma once
#include <gtest/gtest.h>

#include <string>

#include "QzMath/ClVector3d.h"

// Each component of a within the tolerance of b.
inline void expectVector(const ClVector3d& a, const ClVector3d& b, const std::string& what, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}
