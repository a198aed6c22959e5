#pragma once
#include "QzMath/ClSymbol.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_NAV states; its steps come with the action itself.
class ClActionNav final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionNav"; }
};

// Read from the aux data in this order: mIdleAnimId, mWalkAnimId, mRunAnimId, mSpeed, a "nav_types" id, mWalkDist,
// mRunDist, mFadeInTime, mbSteer, mAngularOffset, mReachedRange.
class ClActionNavInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    int mIdleAnimId;
    int mWalkAnimId;
    int mRunAnimId;
    float mSpeed;
    SYMBOL mNavTypeSymbol; // the name hash of a "nav_types" id
    float mWalkDist;
    float mRunDist;
    float mFadeInTime;
    bool mbSteer;
    float mAngularOffset;
    float mReachedRange;
};
