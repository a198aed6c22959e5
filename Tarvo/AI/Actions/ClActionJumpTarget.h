#pragma once
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// A jump that reaches the character's jump target (or jump navigation target)
// in a given time, exactly when collisions are ignored.
class ClActionJumpTarget final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionJumpTarget"; }

    static void computeTrajectory(ClStateMachine* pContext);
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mDesiredJumpTime, mIgnoreCollisions,
// mMaxVertVelocity, mMaxHorzVelocity, mFadeInTime.
class ClActionJumpTargetInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    ClVector3d mInitialVel;
    ClVector3d mInitialPos;
    ClVector3d mFinalPos;
    float mGravity;
    float mTotalJumpTime;
    bool mLooping;
    float mSpeed;
    float mDesiredJumpTime;
    bool mIgnoreCollisions;
    float mMaxVertVelocity; // 0: no limit
    float mMaxHorzVelocity; // 0: no limit
    float mFadeInTime;
};
