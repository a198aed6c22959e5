#pragma once
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_LINK states; its steps come with the action itself.
class ClActionLink final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionLink"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime.
class ClActionLinkInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    ClVector3d mCliffPos{0.0f, 0.0f, 0.0f};
    ClVector3d mPivot{0.0f, 0.0f, 0.0f};
    float mSpeed = 1.0f;
    float mFadeInTime = -1.0f;
    float mSteering = 0.0f;
    float mInitialDir = 0.0f;
    // The AI's goal heading; a character class may set it and the flag itself.
    float mAISteerHeading = 0.0f;
    bool mLooping = false;
    bool mbAISteerHeadingCalculated = false;
    bool mbFoundCliff = false;
};
