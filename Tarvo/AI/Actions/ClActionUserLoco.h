#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Stands, walks or runs a character a person controls from its moving and run
// inputs, turning it toward the stick relative to the camera; each collision
// pass looks ahead for a jump, a traverse and a ladder.
class ClActionUserLoco final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionUserLoco"; }
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    // The walking and running flags from the inputs, and the animation that fits them.
    int updateMotionFlags(ClStateMachine* pContext);
};

// Read from the aux data in this order: mIdleAnimId, mWalkAnimId, mRunAnimId, mIdleToWalkAnimId, mIdleToRunAnimId,
// mWalkToIdleAnimId, mRunToIdleAnimId, mWalk180AnimId, mRun180AnimId. mAnimId is the one playing.
class ClActionUserLocoInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    int mIdleAnimId;
    int mWalkAnimId;
    int mRunAnimId;
    // Kept with the state; this action plays none of them.
    int mIdleToWalkAnimId;
    int mIdleToRunAnimId;
    int mWalkToIdleAnimId;
    int mRunToIdleAnimId;
    int mWalk180AnimId;
    int mRun180AnimId;
};
