#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

class ClAttackRecord;

// The code of ACTION_JUMP_ATTACK states; its steps come with the action itself.
class ClActionJumpAttack final : public ClActionStateCode
{
public:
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
};
