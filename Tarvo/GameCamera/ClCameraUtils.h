#pragma once
#include "QzMath/ClVector3d.h"

// Geometry the cameras and scripts share.
class ClCameraUtils
{
public:
    // The tolerance several components use.
    static constexpr float mCameraEpsilon = 0.001f;

    // out = a × (1 - t) + b × t with t limited to at most 1 (not below: a
    // negative t extrapolates away from b).
    static void vectorLerp(const ClVector3d& a, const ClVector3d& b, float t, ClVector3d& out);
    // p moved onto the quad with corners a, b, c, d in this order: onto the
    // nearest point of an edge it lies beyond, else dropped onto the plane.
    static void constrainPointToQuad(const ClVector3d& p, const ClVector3d& a, const ClVector3d& b, const ClVector3d& c,
                                     const ClVector3d& d, ClVector3d& out);
};
