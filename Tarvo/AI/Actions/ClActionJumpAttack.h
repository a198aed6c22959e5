#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

class ClAttackRecord;

// An attack swung in the air, turning toward the stick and the locked target.
class ClActionJumpAttack final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionJumpAttack"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, an attack id.
class ClActionJumpAttackInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    const ClAttackRecord* mpBaseAttackRecord;
    const ClAttackRecord* mpAttackRecord; // in use while the state runs
};
