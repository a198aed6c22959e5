#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_USER_FACE_DIGITAL states; its steps come with the action itself.
class ClActionUserFaceDigital final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionUserFaceDigital"; }
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
};

// Read from the aux data in this order: mAnimId, mAiInputLeft, mAiInputRight, mAiInputUp, mAiInputDown, mLooping,
// mInstant.
class ClActionUserFaceDigitalInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    int mAiInputLeft;
    int mAiInputRight;
    int mAiInputUp;
    int mAiInputDown;
    bool mLooping;
    bool mInstant;
};
