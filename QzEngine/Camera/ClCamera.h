#pragma once
#include "QzMath/ClMatrix.h"

// A camera: planes, field of view, frustum and the view matrices.
// Its geometry joins with the camera work.
class ClCamera
{
public:
    ClMatrix mViewToWorldMatrix;
};
