#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_CONTROL states; its steps come with the action itself.
class ClActionControl final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionControl"; }
};

// Read from the aux data in this order: mIdleAnimId, mWalkAnimId.
class ClActionControlInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    int mIdleAnimId;
    int mWalkAnimId;
};
