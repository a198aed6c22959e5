#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

// The other way of fighting: the target is chosen again every tick.
class ClBehaviorAltCom final : public InStateCode
{
public:
    void enter(ClStateMachine*) override {}
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine*, int) override {}
};

// Reads no aux data.
class ClBehaviorAltComInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}
};
