#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

// The lens: field of view (a second one for wide-screen modes) and clip planes.
class ClCamComponent_CameraSettings : public ClCamComponent
{
public:
    static constexpr const char* scName = "CameraSettings";

    ClCamComponent_CameraSettings(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner) {}

    void onActivate(const ClCameraParams& in, ClCameraParams& out) override;
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    void buildFromRecord(const ClCameraRecord* record) override;

    // This frame's field of view: the wide one on wide-screen displays.
    float fieldOfView() const;

    float mFOV = 45.0f;
    float mWideFOV = 45.0f; // degrees
    float mNearPlane = 2.0f;
    float mFarPlane = 1024.0f;
};
