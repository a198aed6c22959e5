#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_PANIC states; its steps come with the action itself.
class ClActionPanic final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionPanic"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mSeekCliffs, mFadeInTime.
class ClActionPanicInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    bool mSeekCliffs;
    float mFadeInTime;
};
