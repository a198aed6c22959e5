#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Plays the reaction to a blocked blow.
class ClActionBlockReact final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionBlockReact"; }
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mDeactivateWeapon.
class ClActionBlockReactInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    // Carried with the state; nothing here reads it.
    int mDeactivateWeapon;
};
