#pragma once
#include "QzMath/ClMatrix.h"

// A camera: planes, field of view, frustum and the view matrices.
// Its geometry joins with the camera work.
class ClCamera
{
public:
    // The depth-buffer value at the far plane: the engine's depth grows toward
    // the viewer, so the far plane is the buffer's lowest value.
    unsigned int getZBufferValue() const { return 0; }
    unsigned int getZBufferValueForFog() const { return 0; }

    ClMatrix mViewToWorldMatrix;
};
