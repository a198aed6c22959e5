#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

// The code of BEHAVIOR_WIRE_SCRAMBLE states; its steps come with the behavior itself.
class ClBehaviorWireScramble final : public InStateCode
{
public:
    void enter(ClStateMachine*) override {}
    void tick(ClStateMachine*, float) override {}
    void exit(ClStateMachine*, int) override {}
};

// Reads no aux data.
class ClBehaviorWireScrambleInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}
};
