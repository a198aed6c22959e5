#include "Tarvo/GameCamera/ClCamComponentStack.h"

#include <cstring>

#include "Tarvo/DB/ClCameraDB.h"

void ClCamComponentStack::buildFromRecord(const ClCameraRecord* record)
{
    mRelativePosition = ClCamComponent_RelativePositionFixedOffset();
    mCameraSettings = ClCamComponent_CameraSettings();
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
            mCameraSettings.mNearPlane = p.mNearPlane;
            mCameraSettings.mFarPlane = p.mFarPlane;
        }
    }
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

void ClCamComponentStack::setCameraSubjectOnComponents(ClAttributeObj* subject)
{
    mRelativePosition.mpSubject = subject;
    mCameraSettings.mpSubject = subject;
}
