#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_JUMP_WINDUP states; its steps come with the action itself.
class ClActionJumpWindup final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionJumpWindup"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime, mbHeadingLocked.
class ClActionJumpWindupInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mFadeInTime;
    bool mbHeadingLocked;
};
