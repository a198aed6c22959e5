/*
 * Drives the field of view from elapsed time and the remaining mDuration, mixing a start and a
 * target value by a weight t. Activation restarts the clock, and the first tick fixes the start
 * value.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_LerpedFovZoomEffect.h"

void ClCamComponent_LerpedFovZoomEffect::onInitialize()
{
    mFirstFrameActive = true;
    mfElapsedTime = 0.0f;
}

void ClCamComponent_LerpedFovZoomEffect::reset()
{
    mfStartFoV = 50.0f;
    mfTargetFoV = 50.0f;
    onInitialize();
}

void ClCamComponent_LerpedFovZoomEffect::onActivate(const ClCameraParams& in, ClCameraParams& out)
{
    mFirstFrameActive = true;
    mfStartFoV = in.fov;
    mfElapsedTime = 0.0f;
    ClCamComponent::onActivate(in, out);
}

void ClCamComponent_LerpedFovZoomEffect::onDeactivate(ClCameraParams& in, ClCameraParams& out)
{
    mFirstFrameActive = true;
    mfStartFoV = in.fov;
    mfTargetFoV = in.fov;
    ClCamComponent::onDeactivate(in, out);
}

void ClCamComponent_LerpedFovZoomEffect::onCameraTick(const ClCameraParams&, ClCameraParams& out)
{
    const float blend = mfInterpolationDuration;
    const float remaining = mDuration;
    if (mFirstFrameActive)
    {
        // Replaces the start taken on activation with the value already in this tick's output.
        mfStartFoV = out.fov;
        mFirstFrameActive = false;
    }
    mfElapsedTime += out.dT;
    // Stays 1 during the hold. From 50 to 30 with a blend of 0.5, 0.2 elapsed gives t 0.4 and 42;
    // with 0.1 remaining t is 0.2, giving 46.
    float t = 1.0f;
    if (mfElapsedTime < blend)
    {
        t = mfElapsedTime / blend;
    }
    else if (!(blend < remaining))
    {
        // Past the end of the lifetime the ratio would go negative and carry
        // the view beyond its start: the blend back ends at the start value.
        t = blend != 0.0f ? remaining / blend : 0.0f;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    }
    out.fov = (1.0f - t) * mfStartFoV + t * mfTargetFoV;
}
