#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_DROWN states; its steps come with the action itself.
class ClActionDrown final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionDrown"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime, mWaistHeight, mSinkDelay.
class ClActionDrownInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mFadeInTime;
    float mWaistHeight;
    float mSinkDelay;
};
