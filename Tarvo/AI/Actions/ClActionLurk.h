#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Keeps a stationary creature turned toward its target, with idle, turn-left
// and turn-right animations; it has no collision pass.
class ClActionLurk final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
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
