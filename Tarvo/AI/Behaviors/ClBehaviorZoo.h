#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

// The code of BEHAVIOR_ZOO states; its steps come with the behavior itself.
class ClBehaviorZoo final : public InStateCode
{
public:
    void enter(ClStateMachine*) override {}
    void tick(ClStateMachine*, float) override {}
    void exit(ClStateMachine*, int) override {}
};

// Reads no aux data.
class ClBehaviorZooInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}
};
