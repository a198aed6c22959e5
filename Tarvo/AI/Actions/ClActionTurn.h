#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_TURN states; its steps come with the action itself.
class ClActionTurn final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionTurn"; }
    void enter(ClStateMachine* pContext) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mTurnRate, mFadeInTime.
class ClActionTurnInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mTurnRate;
    float mFadeInTime;
};
