#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

// Fighting: the target is chosen again every tick; leaving says so.
class ClBehaviorCombat final : public InStateCode
{
public:
    void enter(ClStateMachine*) override {}
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
};

// Reads no aux data.
class ClBehaviorCombatInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}
};
