#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Plays one attack animation, steering toward the stick and the locked target.
class ClActionAttack final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionAttack"; }
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime, mTurnRate.
class ClActionAttackInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mFadeInTime;
    // Degrees per second; negative: the character's own rate.
    float mTurnRate;
};
