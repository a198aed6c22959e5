#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// A fatal fall away from a ladder, under gravity and without collision.
class ClActionFallOffLadder final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionFallOffLadder"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime, mbGravityOff, mbKeepHeading.
class ClActionFallOffLadderInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mFadeInTime;
    bool mbGravityOff;
    bool mbKeepHeading;
};
