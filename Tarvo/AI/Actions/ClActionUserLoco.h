#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_USER_LOCO states; its steps come with the action itself.
class ClActionUserLoco final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionUserLoco"; }
};

// Read from the aux data in this order: mIdleAnimId, mWalkAnimId, mRunAnimId, mIdleToWalkAnimId, mIdleToRunAnimId,
// mWalkToIdleAnimId, mRunToIdleAnimId, mWalk180AnimId, mRun180AnimId.
class ClActionUserLocoInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    int mIdleAnimId;
    int mWalkAnimId;
    int mRunAnimId;
    int mIdleToWalkAnimId;
    int mIdleToRunAnimId;
    int mWalkToIdleAnimId;
    int mRunToIdleAnimId;
    int mWalk180AnimId;
    int mRun180AnimId;
};
