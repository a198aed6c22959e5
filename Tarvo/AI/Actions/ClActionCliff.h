#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Going over a cliff edge: the going-over animation held against the cliff
// plane, a deadly fall under gravity, and what the body lands in (water, flat
// ground, a slope) as inputs; whatever the falling body crushes is killed.
class ClActionCliff final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int newStateType) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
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
