#pragma once
#include "QzMath/ClSymbol.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_FACE states; its steps come with the action itself.
class ClActionFace final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionFace"; }
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, a "nav_types" id, mFadeInTime, mbSteer,
// mAngularOffset, mReachedRange.
class ClActionFaceInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    SYMBOL mNavTypeSymbol; // the name hash of a "nav_types" id
    float mFadeInTime;
    bool mbSteer;
    float mAngularOffset;
    float mReachedRange;
    // Came within 1.0: no turning until the target is beyond 16.0.
    bool mGotTooClose;
};
