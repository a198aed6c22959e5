#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Hand over hand along a wire: held on it, facing along it, reporting its ends.
class ClActionWireScramble final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionWireScramble"; }
};

// Read from the aux data in this order: mAnimId, mLooping.
class ClActionWireScrambleInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
};
