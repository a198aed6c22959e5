#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

// Measures the character against its current objective each tick: the range
// and in-front inputs, success or failure by type, time and count, and on
// either the next objective of the chain and "OnSuccess" or "OnFailure" to
// the finished one's script.
class ClBehaviorObjective final : public InStateCode
{
public:
    void enter(ClStateMachine*) override {}
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine*, int) override {}
};

// Reads no aux data.
class ClBehaviorObjectiveInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}
};
