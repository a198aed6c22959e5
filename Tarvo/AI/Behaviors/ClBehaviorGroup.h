#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

// A group member under the congregate order keeps its follow ranges to the
// centre of the members that share its order, which is its group target.
// The other orders are left to the behaviors' data.
class ClBehaviorGroup final : public InStateCode
{
public:
    void enter(ClStateMachine*) override {}
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine*, int) override {}
};

// Reads no aux data.
class ClBehaviorGroupInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}
};
