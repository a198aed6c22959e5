#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_FALL_OFF_LADDER states; its steps come with the action itself.
class ClActionFallOffLadder final : public ClActionStateCode
{
public:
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
