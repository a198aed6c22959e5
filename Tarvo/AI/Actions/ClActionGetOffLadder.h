#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Getting off a ladder: the animation moves, the heading stays on the ladder.
class ClActionGetOffLadder final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionGetOffLadder"; }
};

// Read from the aux data in this order: mAnimId.
class ClActionGetOffLadderInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;
};
