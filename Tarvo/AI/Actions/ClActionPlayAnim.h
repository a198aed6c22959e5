#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Plays the state's one animation, optionally with the heading locked and
// the hang-down test running.
class ClActionPlayAnim final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionPlayAnim"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime, mbHeadingLocked, mbEnableHangDownTest.
class ClActionPlayAnimInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mFadeInTime;
    bool mbHeadingLocked;
    bool mbEnableHangDownTest;
};
