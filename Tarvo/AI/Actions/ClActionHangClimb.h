#pragma once
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Pulls a hanging character up over the ledge, then forward onto its top.
class ClActionHangClimb final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    const char* getName() const override { return "ActionHangClimb"; }

    // The pull's speed, one for every climber: 0.2 while rising, 1.0 once
    // any climber is up.
    static float getPosChangeRate();
};

// Read from the aux data in this order: mAnimId.
class ClActionHangClimbInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    ClVector3d mGoalPosition;
};
