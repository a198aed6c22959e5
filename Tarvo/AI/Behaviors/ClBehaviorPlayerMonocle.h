#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

class ClCamComponentStack;

// The code of BEHAVIOR_MONOCLE states: a look-around camera turned by the aim
// stick, with the truelens sight view for a player who has it.
class ClBehaviorPlayerMonocle final : public InStateCode
{
public:
    void enter(ClStateMachine* machine) override;
    void tick(ClStateMachine* machine, float dT) override;
    void exit(ClStateMachine* machine, int) override;

    // The one look-around stack of every character, from "MonocleCamera".
    static ClCamComponentStack& getCameraStack();
};

class ClBehaviorPlayerMonocleInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override;

    bool mHaveMonocle = false;
    // Whether this visit pushed the shared stack (a second character's visit
    // while it is on the camera does not).
    bool mPushedCamera = false;
};
