#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Over the top of a roof: the animation carries the character off.
class ClActionGetOffRoof final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionGetOffRoof"; }
};

// Read from the aux data in this order: mAnimId.
class ClActionGetOffRoofInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;
};
