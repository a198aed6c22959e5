#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

// The code of BEHAVIOR_DISTRACTED states; its steps come with the behavior itself.
class ClBehaviorDistract final : public InStateCode
{
public:
    void enter(ClStateMachine*) override {}
    void tick(ClStateMachine*, float) override {}
    void exit(ClStateMachine*, int) override {}
};

// Reads no aux data.
class ClBehaviorDistractInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}
};
