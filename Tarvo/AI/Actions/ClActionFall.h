#pragma once
#include "QzMath/ClSymbol.h"
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Falls with the horizontal velocity it had under a scaled gravity,
// optionally steering at a target.
class ClActionFall final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionFall"; }

    static ClVector3d trackTarget(ClStateMachine* pContext, float);
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime, mGravityMultiplier, mbFaceTarget, a
// "nav_types" id.
class ClActionFallInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    float mGravity; // the character's on entry, given back on exit
    bool mLooping;
    float mSpeed;
    float mFadeInTime;
    float mGravityMultiplier;
    bool mbFaceTarget;
    SYMBOL mNavTypeSymbol; // the name hash of a "nav_types" id
    ClVector3d mVelocity;  // on entry, never rising
};
