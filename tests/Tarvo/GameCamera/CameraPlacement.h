#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

// Last frame's camera at `at` looking at `target`, with this frame's dT.
inline ClCameraParams cameraAt(const ClVector3d& at, const ClVector3d& target, float dT = 0.1f)
{
    ClCameraParams params;
    ClVector3d direction = target - at;
    ClCamComponent::lookAtMatrix(params.worldMatrix, direction, at);
    params.dT = dT;
    params.lookAtPoint = target;
    params.usingLookAtPoint = true;
    return params;
}

inline ClVector3d position(const ClCameraParams& params)
{
    return ClVector3d(params.worldMatrix._41, params.worldMatrix._42, params.worldMatrix._43);
}
