#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_DYING states; its steps come with the action itself.
class ClActionDying final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionDying"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed.
class ClActionDyingInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
};
