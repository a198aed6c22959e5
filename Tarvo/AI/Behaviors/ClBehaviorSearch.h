#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

// The code of BEHAVIOR_SEARCH states; its steps come with the behavior itself.
class ClBehaviorSearch final : public InStateCode
{
public:
    void enter(ClStateMachine*) override {}
    void tick(ClStateMachine*, float) override {}
    void exit(ClStateMachine*, int) override {}
};

// Reads no aux data.
class ClBehaviorSearchInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}
};
