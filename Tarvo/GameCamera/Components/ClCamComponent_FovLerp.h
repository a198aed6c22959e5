#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

// Steps the field of view from last frame's value towards a target at a
// fixed rate; leaving gives back the value it found.
class ClCamComponent_FovLerp : public ClCamComponent
{
public:
    ClCamComponent_FovLerp(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner) {}

    void onActivate(const ClCameraParams& in, ClCameraParams& out) override;
    void onDeactivate(ClCameraParams& in, ClCameraParams& out) override;
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    void buildFromRecord(const ClCameraRecord*) override {}

    float mSpeed = 0.0f;
    float mOriginalFov = 0.0f;
    float mTargetFov = 0.0f;
    float mSecondaryFov = 20.0f;
    float mCurrentFov = 0.0f;
    float mEaseInDistance = 0.0f;
    bool mInitializeEaseInDistance = true;
};
