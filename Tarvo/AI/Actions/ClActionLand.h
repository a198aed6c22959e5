#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The landing animation; horizontal motion stops at once.
class ClActionLand final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionLand"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime.
class ClActionLandInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mFadeInTime;
};
