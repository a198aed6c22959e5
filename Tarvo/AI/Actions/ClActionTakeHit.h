#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_TAKEHIT states; its steps come with the action itself.
class ClActionTakeHit final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionTakeHit"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mbHeadingLocked, mDeactivateWeapon, mStunTimerValue.
class ClActionTakeHitInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    bool mbHeadingLocked;
    int mDeactivateWeapon;
    float mStunTimerValue;
};
