#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_CLIFF states; its steps come with the action itself.
class ClActionCliff final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionCliff"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime, mbGravityOff, mbKeepHeading,
// mGravityDelay, mbDie, mGroundCollisionDelay.
class ClActionCliffInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mFadeInTime;
    bool mbGravityOff;
    bool mbKeepHeading;
    float mGravityDelay;
    bool mbDie;
    float mGroundCollisionDelay;
};
