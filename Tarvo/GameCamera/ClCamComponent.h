#pragma once
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

// What a camera stack computes each frame: the view M = local × world stands
// at M's translation and looks along its Y axis; field of view in degrees.
struct ClCameraParams
{
    ClCameraParams() : dT(0.0f), fov(45.0f), nearPlane(2.0f), farPlane(1024.0f), lookAtPoint(0.0f, 0.0f, 0.0f)
    {
        worldMatrix.loadIdentity();
        mCameraLocalMatrix.loadIdentity();
    }

    ClMatrix worldMatrix;
    ClMatrix mCameraLocalMatrix;
    float dT;
    float fov;
    float nearPlane;
    float farPlane;
    ClVector3d lookAtPoint;
    bool usingLookAtPoint = false;
    bool hasCollided = false;
};

// The camera components' statics.
// Components join with the camera work; until then the class records its calls.
class ClCamComponent
{
public:
    static void staticInitialize();
    // Rows (side, direction, up) along `direction` (normalised in place) and
    // the translation `position`; the rest of `out` stays as it was.
    static void constructMatrixFromLookAtAndLocation(ClMatrix& out, ClVector3d& direction, const ClVector3d& position);
};
