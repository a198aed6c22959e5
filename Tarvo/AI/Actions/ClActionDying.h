#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Plays the dying animation, turns the character upright to heading 0 and
// tells its script "Death"; a dying character has no collision pass.
class ClActionDying final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionDying"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed.
class ClActionDyingInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
};
