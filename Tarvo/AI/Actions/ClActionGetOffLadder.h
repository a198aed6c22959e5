#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_GET_OFF_LADDER states; its steps come with the action itself.
class ClActionGetOffLadder final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionGetOffLadder"; }
};

// Read from the aux data in this order: mAnimId.
class ClActionGetOffLadderInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;
};
