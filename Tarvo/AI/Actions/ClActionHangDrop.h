#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Lets go of a ledge, pushed back from the wall while in the air.
class ClActionHangDrop final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionHangDrop"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed.
class ClActionHangDropInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
};
