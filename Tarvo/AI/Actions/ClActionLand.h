#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_LAND states; its steps come with the action itself.
class ClActionLand final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionLand"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime.
class ClActionLandInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mFadeInTime;
};
