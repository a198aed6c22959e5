#pragma once
#include "QzMath/ClSymbol.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_FALL states; its steps come with the action itself.
class ClActionFall final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionFall"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime, mGravityMultiplier, mbFaceTarget, a
// "nav_types" id.
class ClActionFallInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mFadeInTime;
    float mGravityMultiplier;
    bool mbFaceTarget;
    SYMBOL mNavTypeSymbol; // the name hash of a "nav_types" id
};
