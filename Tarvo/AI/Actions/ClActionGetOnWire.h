#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_GET_ON_WIRE states; its steps come with the action itself.
class ClActionGetOnWire final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionGetOnWire"; }
};

// Read from the aux data in this order: mAnimId.
class ClActionGetOnWireInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;
};
