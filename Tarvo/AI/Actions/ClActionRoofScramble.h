#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Up a sloping roof, held on it and facing up it, until its top.
class ClActionRoofScramble final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionRoofScramble"; }
};

// Read from the aux data in this order: mAnimId, mLooping.
class ClActionRoofScrambleInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
};
