#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

// Hoisting the dumbwaiter: pressing left and right in turn winches it up.
class ClBehaviorDumbwaiter final : public InStateCode
{
public:
    static constexpr float scRumbleIntensity = 0.4f;
    static constexpr float scRumbleTime = 0.1f;

    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;

    // The press expected next (+1 left, -1 right), shared by every character
    // and every dumbwaiter and never reset, so it carries over to the next
    // mini-game.
    static int sign;
};

// Reads no aux data.
class ClBehaviorDumbwaiterInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}
};
