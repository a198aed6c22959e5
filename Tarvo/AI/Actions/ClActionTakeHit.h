#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Plays a hit reaction; it can lock the heading and starts the stun timer.
class ClActionTakeHit final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionTakeHit"; }
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mbHeadingLocked, mDeactivateWeapon, mStunTimerValue.
class ClActionTakeHitInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    bool mbHeadingLocked;
    // Carried with the state; nothing here reads it.
    int mDeactivateWeapon;
    // Seconds; negative: the stun timer is left alone.
    float mStunTimerValue;
};
