/*
 * Writes a camera's lens values into the parameters: the clip planes on activation, the field of
 * view again in each tick.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_CameraSettings.h"

#include "QzMachine/Graphics/ClDisplay.h"
#include "Tarvo/DB/ClCameraDB.h"

void ClCamComponent_CameraSettings::onActivate(const ClCameraParams& in, ClCameraParams& out)
{
    // The normal value even in wide-screen modes; the first tick replaces it with the one for the
    // mode.
    out.fov = mFOV;
    out.nearPlane = mNearPlane;
    out.farPlane = mFarPlane;
    ClCamComponent::onActivate(in, out);
}

void ClCamComponent_CameraSettings::onCameraTick(const ClCameraParams&, ClCameraParams& out)
{
    // The planes persist in the parameters from activation on.
    out.fov = fieldOfView();
}

void ClCamComponent_CameraSettings::buildFromRecord(const ClCameraRecord* record)
{
    const ClCameraSettingsParameters& p = record->mCameraSettingsData;
    mFOV = p.mFOV;
    mWideFOV = p.mWideFOV;
    // A near plane below 2 is raised, so 0.5 becomes 2.
    mNearPlane = p.mNearPlane < 2.0f ? 2.0f : p.mNearPlane;
    mFarPlane = p.mFarPlane;
}

float ClCamComponent_CameraSettings::fieldOfView() const
{
    // Read on each call, so a changed display mode shows in the next tick.
    const ClDisplay::EnAspectRatioMode mode = ClDisplay::smAspectRatioMode;
    return mode == ClDisplay::ASPECT_RATIO_16X9 || mode == ClDisplay::ASPECT_RATIO_CROPPED_4X3 ? mWideFOV : mFOV;
}
