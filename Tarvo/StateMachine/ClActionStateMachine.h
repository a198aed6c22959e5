#pragma once

#include "Tarvo/StateMachine/ClStateMachine.h"

// A character's action machine: the generic evaluation (decision states of
// type "ACTION_DECISION"), with entry and exit messages to the character,
// success and failure inputs from state names and the timer inputs.
class ClActionStateMachine : public ClStateMachine
{
public:
    // The state's code, then "INP_MIN_TIME", "INP_MAX_TIME" and "INP_EXPIRED"
    // while the time in state is past each (strictly).
    void tick(float dt) override;
    void handleStateEnter() override;
    void handleStateExit(const ClStateData* pNewState) override;
    // Only while the character's sector is loaded.
    void tickCollision(float dt);
    void drawDebugText() {}
};
