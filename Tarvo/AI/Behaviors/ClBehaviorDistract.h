#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

// Drawn to a distraction: it is let over cliff edges and dies crossing one,
// which stays so after it leaves.
class ClBehaviorDistract final : public InStateCode
{
public:
    void enter(ClStateMachine*) override {}
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine*, int) override {}
};

// Reads no aux data.
class ClBehaviorDistractInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}
};
