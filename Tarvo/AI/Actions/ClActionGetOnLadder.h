#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_GET_ON_LADDER states; its steps come with the action itself.
class ClActionGetOnLadder final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionGetOnLadder"; }
};

// Read from the aux data in this order: mAnimId, mReverse, mMaxPositionLerpTime.
class ClActionGetOnLadderInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mReverse;
    float mMaxPositionLerpTime;
};
