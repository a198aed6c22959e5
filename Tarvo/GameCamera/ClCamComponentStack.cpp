#include "Tarvo/GameCamera/ClCamComponentStack.h"

#include <cstring>

#include "QzEngine/Camera/ClCamera.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "Tarvo/DB/ClCameraDB.h"

float ClCamComponent_CameraSettings::fieldOfView() const
{
    const ClDisplay::EnAspectRatioMode mode = ClDisplay::smAspectRatioMode;
    return mode == ClDisplay::ASPECT_RATIO_16X9 || mode == ClDisplay::ASPECT_RATIO_CROPPED_4X3 ? mWideFOV : mFOV;
}

void ClCamComponent_Explicit::onCameraTick(ClCameraParams& out)
{
    ClCamComponent::constructMatrixFromLookAtAndLocation(out.worldMatrix, mForward, mPosition);
}

void ClCamComponentStack::buildFromRecord(const ClCameraRecord* record)
{
    mRelativePosition = ClCamComponent_RelativePositionFixedOffset();
    mCameraSettings = ClCamComponent_CameraSettings();
    // Placing the explicit camera is kept: it is in the stack from construction.
    mExplicit.mbPresent = false;
    mpPrevStack = nullptr;
    if (!record)
    {
        return;
    }
    for (const char* name : record->mComponents)
    {
        // The names are fixed-size fields: never read past one.
        const size_t length = strnlen(name, ClCameraRecord::scNameSize);
        const auto is = [&](const char* kind)
        { return length == std::strlen(kind) && std::strncmp(name, kind, length) == 0; };
        if (is(ClCamComponent_RelativePositionFixedOffset::scName))
        {
            const ClRelativePositionParameters& p = record->mCameraRelativePositionData;
            mRelativePosition.mbPresent = true;
            mRelativePosition.mLocalOffset = ClVector3d(p.mLocalOffsetX, p.mLocalOffsetY, p.mLocalOffsetZ);
        }
        else if (is(ClCamComponent_CameraSettings::scName))
        {
            const ClCameraSettingsParameters& p = record->mCameraSettingsData;
            mCameraSettings.mbPresent = true;
            mCameraSettings.mFOV = p.mFOV;
            mCameraSettings.mWideFOV = p.mWideFOV;
            mCameraSettings.mNearPlane = p.mNearPlane < 2.0f ? 2.0f : p.mNearPlane;
            mCameraSettings.mFarPlane = p.mFarPlane;
        }
        else if (is(ClCamComponent_Explicit::scName))
        {
            mExplicit.mbPresent = true;
        }
    }
}

void ClCamComponentStack::onActivate(const ClCameraParams&, ClCameraParams& out)
{
    if (mCameraSettings.mbPresent)
    {
        out.fov = mCameraSettings.mFOV;
        out.nearPlane = mCameraSettings.mNearPlane;
        out.farPlane = mCameraSettings.mFarPlane;
    }
}

void ClCamComponentStack::tickPhase_ComponentStack(float dt, ClCameraParams* params, ClCamera* camera)
{
    ClCameraParams out = *params;
    out.dT = dt;
    out.hasCollided = false;
    if (mCameraSettings.mbPresent)
    {
        out.fov = mCameraSettings.fieldOfView();
    }
    if (mExplicit.mbPresent)
    {
        mExplicit.onCameraTick(out);
    }
    ClMatrix m = out.mCameraLocalMatrix;
    m.multMatrix(out.worldMatrix);
    *params = out;
    if (!camera)
    {
        return;
    }
    const ClVector3d position(m._41, m._42, m._43);
    camera->lookAt(position, position + ClVector3d(m._21, m._22, m._23));
    camera->projection(out.fov * 0.017453292f, ClDisplay::smAspectRatioX, ClDisplay::smAspectRatioY, params->nearPlane,
                       params->farPlane);
}

template <>
ClCamComponent_RelativePositionFixedOffset*
ClCamComponentStack::getCamComponent<ClCamComponent_RelativePositionFixedOffset>(SYMBOL name)
{
    return mRelativePosition.mbPresent && name == QzMakeSymbol(ClCamComponent_RelativePositionFixedOffset::scName)
               ? &mRelativePosition
               : nullptr;
}

template <>
ClCamComponent_CameraSettings* ClCamComponentStack::getCamComponent<ClCamComponent_CameraSettings>(SYMBOL name)
{
    return mCameraSettings.mbPresent && name == QzMakeSymbol(ClCamComponent_CameraSettings::scName) ? &mCameraSettings
                                                                                                    : nullptr;
}

template <> ClCamComponent_Explicit* ClCamComponentStack::getCamComponent<ClCamComponent_Explicit>(SYMBOL name)
{
    return name == QzMakeSymbol(ClCamComponent_Explicit::scName) ? &mExplicit : nullptr;
}

void ClCamComponentStack::setCameraSubjectOnComponents(ClAttributeObj* subject)
{
    mRelativePosition.mpSubject = subject;
    mCameraSettings.mpSubject = subject;
    mExplicit.mpSubject = subject;
}
