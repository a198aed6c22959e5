#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_USER_FACE states; its steps come with the action itself.
class ClActionUserFace final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionUserFace"; }
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
};

// Read from the aux data in this order: mAnimId, mLooping, mInstant.
class ClActionUserFaceInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    bool mInstant;
};
