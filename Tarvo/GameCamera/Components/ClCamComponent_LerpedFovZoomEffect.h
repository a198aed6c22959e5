#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

// A timed zoom: blends the field of view to the target over the interpolation
// time, holds it, and blends back over the same time as its lifetime ends.
class ClCamComponent_LerpedFovZoomEffect : public ClCamComponent
{
public:
    ClCamComponent_LerpedFovZoomEffect(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner) {}

    void onInitialize() override;
    void onActivate(const ClCameraParams& in, ClCameraParams& out) override;
    void onDeactivate(ClCameraParams& in, ClCameraParams& out) override;
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    void setCameraSubject(ClAttributeObj*) override {}
    void buildFromRecord(const ClCameraRecord*) override {}
    // A pushed stack runs the zoom one more frame.
    void inherit() override { tickTimers(1.0f + mDuration); }

    // Start and target 50, then as on entering a stack.
    void reset();

    bool mFirstFrameActive = true;
    float mfStartFoV = 0.0f;
    float mfTargetFoV = 0.0f;
    float mfInterpolationDuration = 0.0f;
    float mfElapsedTime = 0.0f;
};
