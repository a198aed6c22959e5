/*
 * Steps the field of view linearly, in a direction fixed by the value saved on activation.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_FovLerp.h"

void ClCamComponent_FovLerp::onActivate(const ClCameraParams& in, ClCameraParams& out)
{
    mOriginalFov = in.fov;
    mInitializeEaseInDistance = true;
    ClCamComponent::onActivate(in, out);
}

void ClCamComponent_FovLerp::onDeactivate(ClCameraParams& in, ClCameraParams& out)
{
    out.fov = mOriginalFov;
    ClCamComponent::onDeactivate(in, out);
}

void ClCamComponent_FovLerp::onCameraTick(const ClCameraParams& in, ClCameraParams& out)
{
    const bool rising = mTargetFov - mOriginalFov > 0.0f;
    float fov = in.fov + out.dT * (rising ? 1.0f : -1.0f) * mSpeed;
    // A step past the target lands on it: falling to 40 at speed 20 and dT 0.1, 41 becomes 39,
    // then 40.
    if (rising ? fov >= mTargetFov : fov <= mTargetFov)
    {
        fov = mTargetFov;
    }
    out.fov = fov;
    mCurrentFov = fov;
}
