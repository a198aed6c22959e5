#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_SLIDE states; its steps come with the action itself.
class ClActionSlide final : public ClActionStateCode
{
public:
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
