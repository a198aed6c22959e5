#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_JUMP_TARGET states; its steps come with the action itself.
class ClActionJumpTarget final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionJumpTarget"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mDesiredJumpTime, mIgnoreCollisions,
// mMaxVertVelocity, mMaxHorzVelocity, mFadeInTime.
class ClActionJumpTargetInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mDesiredJumpTime;
    bool mIgnoreCollisions;
    float mMaxVertVelocity;
    float mMaxHorzVelocity;
    float mFadeInTime;
};
