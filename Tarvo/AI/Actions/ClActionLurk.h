#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_LURK states; its steps come with the action itself.
class ClActionLurk final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionLurk"; }
};

// Read from the aux data in this order: mIdleAnimId, mTurnLeftAnimId, mTurnRightAnimId.
class ClActionLurkInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    int mIdleAnimId;
    int mTurnLeftAnimId;
    int mTurnRightAnimId;
};
