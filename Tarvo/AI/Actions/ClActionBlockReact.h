#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_BLOCKREACT states; its steps come with the action itself.
class ClActionBlockReact final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionBlockReact"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mDeactivateWeapon.
class ClActionBlockReactInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    int mDeactivateWeapon;
};
