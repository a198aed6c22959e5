#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

// Sets the screen's motion blur in proportion to the camera's speed; leaving
// switches the blur off.
class ClCamComponent_MotionBlur : public ClCamComponent
{
public:
    ClCamComponent_MotionBlur(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner) {}

    void onInitialize() override {}
    void onDeactivate(ClCameraParams& in, ClCameraParams& out) override;
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    void buildFromRecord(const ClCameraRecord*) override {}

    void setMaxMotionBlur(float blur) { maxMotionBlur = blur; }
    // Units per second that give the full blur.
    void setAssumedMaxCamVelocity(float speed) { maxCameraVelocity = speed; }

    float maxMotionBlur = 0.0f;
    float maxCameraVelocity = 0.0f;
};
