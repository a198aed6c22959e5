#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

// The code of BEHAVIOR_BOSS states; its steps come with the behavior itself.
class ClBehaviorBoss final : public InStateCode
{
public:
    void enter(ClStateMachine*) override {}
    void tick(ClStateMachine*, float) override {}
    void exit(ClStateMachine*, int) override {}
};

// Reads no aux data.
class ClBehaviorBossInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}
};
