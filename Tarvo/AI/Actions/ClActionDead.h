#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Ends the body: fades it out (or drops its pickups at once and calls its
// death once the fade's time has passed), may freeze its pose, and keeps it
// under gravity unless told not to.
class ClActionDead final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionDead"; }
};

// Read from the aux data in this order: mbGravityOff, mFadeOutTime, mbFreezeAnimation, mInvisibleTime, mbNoFade.
class ClActionDeadInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mbGravityOff;
    float mFadeOutTime;
    bool mbFreezeAnimation;
    float mInvisibleTime;
    bool mbNoFade;
    // Without a fade the death comes once, not on every later tick.
    bool mbDeathCalled;
};
