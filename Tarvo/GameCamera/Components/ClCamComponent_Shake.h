#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

// Up to five jolting shakes, each fading with its age and with the camera's
// distance from its epicentre. It leaves the game camera when its last shake
// is stopped.
class ClCamComponent_Shake : public ClCamComponent
{
public:
    static constexpr int scMaxShakes = 5;

    ClCamComponent_Shake(SYMBOL name, ClCamComponentStack* owner);

    void onActivate(const ClCameraParams& in, ClCameraParams&) override { mStartingParams = in; }
    void onDeactivate(ClCameraParams& in, ClCameraParams& out) override;
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    void buildFromRecord(const ClCameraRecord*) override {}
    void inherit() override { mDuration = -1.0f; }
    virtual void followCamera(int slot);
    virtual void reset();

    // The slot taken, or -1 when all five run. The component lives for this
    // shake's duration + 0.25 from now; `unused` changes nothing.
    int setCameraShake(ClVector3d epicenter, ClVector3d amplitude, float duration, float frequency, float radius,
                       bool unused);
    void stop(int slot);

    ClVector3d mvEpicenter[scMaxShakes];
    ClVector3d mvAmplitude[scMaxShakes];
    float mfDuration[scMaxShakes];
    float mfFrequency[scMaxShakes];
    float mfRadius[scMaxShakes];
    float mfTimeElapsed[scMaxShakes];
    float mfTimeBetween[scMaxShakes];
    bool mbTrackCameraForEpicenter[scMaxShakes];
    ClCameraParams mStartingParams;
};
