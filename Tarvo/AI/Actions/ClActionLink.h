#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_LINK states; its steps come with the action itself.
class ClActionLink final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionLink"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime.
class ClActionLinkInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mFadeInTime;
};
