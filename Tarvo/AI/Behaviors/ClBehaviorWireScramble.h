#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

class ClCamComponentStack;

// Moving along a wire: the wire camera, locked on the game camera, for the
// duration; the action machine does the moving.
class ClBehaviorWireScramble final : public InStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine*, float) override {}
    void exit(ClStateMachine* pContext, int nextState) override;

    // The one wire stack of every character, from "Wire Scramble Camera".
    static ClCamComponentStack& getCameraStack();
};

// Reads no aux data.
class ClBehaviorWireScrambleInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override;

    // Whether this visit pushed the shared stack (not when it was already on
    // the camera).
    bool mPushedCamera = false;
};
