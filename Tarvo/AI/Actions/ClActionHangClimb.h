#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_HANG_CLIMB states; its steps come with the action itself.
class ClActionHangClimb final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionHangClimb"; }
};

// Read from the aux data in this order: mAnimId.
class ClActionHangClimbInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;
};
