#pragma once
#include <cstdint>

#include "Tarvo/GameCamera/ClCamComponent.h"

class ClCharacterObj;

// A short timed shot from a bone of one character aimed at a bone of another
// (an attack close-up); setting it up starts a zoom and a collision guard for
// the same time. Set the component's duration before `setup`.
class ClCamComponent_TargetOffsetBoneOffsetLookat : public ClCamComponent
{
public:
    ClCamComponent_TargetOffsetBoneOffsetLookat(SYMBOL name, ClCamComponentStack* owner)
        : ClCamComponent(name, owner), mDoLerp(0), mFirstFrameActive(0)
    {
    }

    void onInitialize() override;
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    void buildFromRecord(const ClCameraRecord*) override {}
    void inherit() override { mDuration = -1.0f; }

    // Bone ids of 0 or less mean 6. With cameraOnPlayer (lookAtPlayer) false
    // the player's target carries the camera (look-at) bone. False when a
    // subject is missing or has no figure.
    virtual bool setup(float fov, bool blend, bool cameraOnPlayer, int cameraBone, ClVector3d cameraOffset,
                       bool lookAtPlayer, int lookAtBone, ClVector3d lookAtOffset);
    virtual void reset();

    ClCharacterObj* mpCameraOffsetSubject = nullptr;
    ClCharacterObj* mpLookatOffsetSubject = nullptr;
    ClVector3d mLookatOffset = ClVector3d(0.0f, 0.0f, 0.0f);
    ClVector3d mCameraPosOffset = ClVector3d(0.0f, 0.0f, 0.0f);
    uint32_t mCameraPosBoneIndex = 0;
    uint32_t mLookAtBoneIndex = 0;
    uint32_t mDoLerp : 1;
    uint32_t mFirstFrameActive : 1;

private:
    // Ends the component at the next add phase.
    void end();
};
