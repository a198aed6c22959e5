#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_PLAY_ANIM states; its steps come with the action itself.
class ClActionPlayAnim final : public ClActionStateCode
{
public:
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
