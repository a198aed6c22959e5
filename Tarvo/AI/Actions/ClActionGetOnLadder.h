#pragma once
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Turns onto a ladder, then spreads the correction that lands the get-on
// animation's end on the ladder's face over the rest of the animation.
class ClActionGetOnLadder final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionGetOnLadder"; }
};

// Read from the aux data in this order: mAnimId, mReverse, mMaxPositionLerpTime.
class ClActionGetOnLadderInstanceData final : public ClActionStateInstanceData
{
public:
    enum eState
    {
        GET_ON_ADJUST_HEADING = 0,
        GET_ON_ADJUST_POSITION = 1,
        GET_ON_FINSH = 2
    };

    void initialize(const ClStateData* pStateData) override;

    bool mReverse;
    float mMaxPositionLerpTime;
    eState mState;
    float mPositionAdjustTimer;
    ClVector3d mCharVelocity;
};
