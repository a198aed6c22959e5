#pragma once
#include "QzMath/ClBSpline.h"
#include "Tarvo/GameCamera/ClCamComponent.h"

// Moves the camera along a B-spline path, over a set time or kept level with
// how far the subject has come along a second path. The orientation stays
// last frame's.
class ClCamComponent_Spline : public ClCamComponent
{
public:
    // Marks the game camera as flying a spline, as entering a stack does.
    ClCamComponent_Spline(SYMBOL name, ClCamComponentStack* owner);

    void onInitialize() override;
    // Restarts the run's clock; the active flag stays clear.
    void onActivate(const ClCameraParams& in, ClCameraParams& out) override;
    void onDeactivate(ClCameraParams& in, ClCameraParams& out) override;
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    void setCameraSubject(ClAttributeObj* subject) override { mpSubject = subject; }
    void buildFromRecord(const ClCameraRecord*) override {}

    // The points stay the caller's.
    virtual void setCameraSpline(ClVector3d* points, unsigned int count);
    // Null points: back to the clock (or holding still with no duration).
    virtual void setPlayerSpline(ClVector3d* points, unsigned int count);
    virtual void setDuration(float seconds) { mfDuration = seconds; }
    virtual void setLooped(bool looped) { mbLooped = looped; }
    virtual void useSetBias(bool on) { mSetBias = on; }
    virtual void setBias(float bias) { mBias = bias; }
    virtual void CalculateCameraPosition(float dt);

    ClBSpline mCameraSpline;
    ClBSpline mPlayerSpline;
    ClAttributeObj* mpSubject = nullptr;
    ClVector3d mvMyPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    float mfDuration = 0.0f;
    bool mbLooped = false;
    bool mbUsePlayerSpline = false;
    bool mSetBias = false;
    float mBias = 0.0f;
    // Seconds into the timed run, this component's own.
    float mfClock = 0.0f;
};
