#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_USER_LOCO_PRONE states; its steps come with the action itself.
class ClActionUserLocoProne final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionUserLocoProne"; }
};

// Read from the aux data in this order: mIdleAnimId, mReadyEvadeAnimId.
class ClActionUserLocoProneInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    int mIdleAnimId;
    int mReadyEvadeAnimId;
};
