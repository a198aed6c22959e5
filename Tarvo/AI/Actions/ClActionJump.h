#pragma once
#include "QzMath/ClSymbol.h"
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Units per second squared of every jump and of fall steering.
inline constexpr float gGravity = 64.4f;

// A ballistic jump at a fixed launch speed: steered by the stick in the air,
// or aimed at a target point by AI characters.
class ClActionJump final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionJump"; }

    static void computeTrajectory(ClStateMachine* pContext);
    // The stick's air control: sideways and braking only, never forward.
    static ClVector3d computeVelocity(ClStateMachine* pContext, float deltaSec);
    static ClVector3d trackTarget(ClStateMachine* pContext, float);
};

// Read from the aux data in this order: mAscentAnimId, mDescentAnimId, mVerticalVelocity, mHorizontalVelocity, a
// "nav_types" id.
class ClActionJumpInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    ClVector3d mInitialVel;
    float mGravity;
    bool mbDescending;
    int mAscentAnimId;
    int mDescentAnimId;
    float mVerticalVelocity;
    float mHorizontalVelocity;
    SYMBOL mNavTypeSymbol; // the name hash of a "nav_types" id
};
