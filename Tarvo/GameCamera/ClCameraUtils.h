#pragma once
#include "QzMath/ClVector3d.h"

// Geometry the cameras and scripts share.
class ClCameraUtils
{
public:
    // The point moved into the quad with corners c1..c4 in order (a rectangle
    // or parallelogram): projected onto its plane and kept within its edges.
    static void constrainPointToQuad(const ClVector3d& point, const ClVector3d& c1, const ClVector3d& c2,
                                     const ClVector3d& c3, const ClVector3d& c4, ClVector3d& result);
};
