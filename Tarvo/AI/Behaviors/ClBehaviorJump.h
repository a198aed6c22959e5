#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

// The code of BEHAVIOR_JUMP states; its steps come with the behavior itself.
class ClBehaviorJump final : public InStateCode
{
public:
    void enter(ClStateMachine*) override {}
    void tick(ClStateMachine*, float) override {}
    void exit(ClStateMachine*, int) override {}
};

// Reads no aux data.
class ClBehaviorJumpInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}
};
