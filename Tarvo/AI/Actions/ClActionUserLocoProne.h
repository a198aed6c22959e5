#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// A ready stance: while the stick is moved it raises the evade input and one
// of four directions relative to the camera.
class ClActionUserLocoProne final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionUserLocoProne"; }
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
};

// Read from the aux data in this order: mIdleAnimId, mReadyEvadeAnimId.
class ClActionUserLocoProneInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    int mIdleAnimId;
    int mReadyEvadeAnimId;
};
