#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Climbing a ladder or nettle wall: held on its face, reporting its ends.
class ClActionLadder final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionLadder"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mLadderBottomExtent, mLadderTopExtent.
class ClActionLadderInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mLadderBottomExtent;
    float mLadderTopExtent;
};
