#pragma once
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Turns along a wire and steers the mounting animation to end exactly on it.
class ClActionGetOnWire final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionGetOnWire"; }
};

// Read from the aux data in this order: mAnimId.
class ClActionGetOnWireInstanceData final : public ClActionStateInstanceData
{
public:
    enum eState
    {
        GET_ON_ADJUST_HEADING = 0,
        GET_ON_ADJUST_POSITION = 1,
        GET_ON_FINISH = 2
    };

    void initialize(const ClStateData* pStateData) override;

    eState mState;
    float mPositionAdjustTimer;
    ClVector3d mCharVelocity;
};
