#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_ATTACK states; its steps come with the action itself.
class ClActionAttack final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionAttack"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime, mTurnRate.
class ClActionAttackInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mFadeInTime;
    float mTurnRate;
};
