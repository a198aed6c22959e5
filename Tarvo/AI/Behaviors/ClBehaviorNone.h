#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

// The empty behavior: every step does nothing.
class ClBehaviorNone final : public InStateCode
{
public:
    void enter(ClStateMachine*) override {}
    void tick(ClStateMachine*, float) override {}
    void exit(ClStateMachine*, int) override {}
};

// Reads no aux data.
class ClBehaviorNoneInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}
};
