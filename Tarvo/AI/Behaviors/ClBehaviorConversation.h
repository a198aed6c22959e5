#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

// Talking: the nearest character, friend or foe, is the target until it
// leaves, when the targeting type it had comes back.
class ClBehaviorConversation final : public InStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine*, float) override {}
    void exit(ClStateMachine* pContext, int nextState) override;
};

// Reads no aux data.
class ClBehaviorConversationInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}

    int mSavedTargetingType = 0;
};
