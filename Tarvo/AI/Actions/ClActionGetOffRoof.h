#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_GET_OFF_ROOF states; its steps come with the action itself.
class ClActionGetOffRoof final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionGetOffRoof"; }
};

// Read from the aux data in this order: mAnimId.
class ClActionGetOffRoofInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;
};
