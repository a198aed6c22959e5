#pragma once
#include "QzMachine/Signals/Callbacks/ClVoidCallback.h"
#include "Tarvo/GameCamera/ClCamComponent.h"

// Eases the camera from last frame's place towards where the components above
// put it: the speed builds up, is capped and eases in near the goal. Passing
// the goal calls the completion callback once, after the stack has ticked.
class ClCamComponent_Lerp : public ClCamComponent
{
public:
    ClCamComponent_Lerp(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner) {}

    void onInitialize() override { mbFirstFrame = true; }
    void onActivate(const ClCameraParams& in, ClCameraParams& out) override;
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    void onTickComplete() override;
    void buildFromRecord(const ClCameraRecord* record) override;

    void setLerpVelocity(float speed) { maxVelocity = speed; }
    void setAcceleration(float value) { acceleration = value; }
    void setEaseInDistance(float distance) { mEaseInDistance = distance; }
    float calculateEaseInVelocity(const ClCameraParams& in, const ClCameraParams& out, float speed);

    float velocity = 0.0f;
    float maxVelocity = 120.0f;
    float acceleration = 6.0f;
    float rotationVelocity = 4.0f;
    ClVoidCallbackWrapper onLerpCompleteCallback;
    float mEaseInDistance = 10.0f;
    float mEaseInMaxVelocity = 0.0f;
    int mEaseInCurveExponent = 2;
    bool mLerpComplete = false;
    bool mInitializeEaseInDistance = false;
    bool mbLerpFirstFrame = false;
    bool mbFirstFrame = true;
    bool mbLerpOrientation = false;
    bool mbLerpEnabled = true;
    bool mDoLerpLookAtPoint = false;
};
