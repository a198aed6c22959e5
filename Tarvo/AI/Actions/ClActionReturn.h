#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_RETURN states; its steps come with the action itself.
class ClActionReturn final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionReturn"; }
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
};

// Read from the aux data in this order: mNextInitialState.
class ClActionReturnInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    char mNextInitialState[20];
};
