#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Keeps the velocity it has and turns to face the way it slides.
class ClActionSlide final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionSlide"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime.
class ClActionSlideInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mFadeInTime;
};
