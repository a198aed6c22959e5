#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

// Steps the field of view towards a target. Its stepping joins with the
// camera effects; until then it keeps its settings.
class ClCamComponent_FovLerp : public ClCamComponent
{
public:
    ClCamComponent_FovLerp(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner) {}

    void onCameraTick(const ClCameraParams&, ClCameraParams&) override {}
    void buildFromRecord(const ClCameraRecord*) override {}

    float mSpeed = 0.0f;
    float mOriginalFov = 0.0f;
    float mTargetFov = 0.0f;
    float mSecondaryFov = 20.0f;
    float mCurrentFov = 0.0f;
    float mEaseInDistance = 0.0f;
    bool mInitializeEaseInDistance = true;
};
