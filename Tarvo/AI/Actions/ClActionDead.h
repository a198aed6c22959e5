#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_DEAD states; its steps come with the action itself.
class ClActionDead final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionDead"; }
};

// Read from the aux data in this order: mbGravityOff, mFadeOutTime, mbFreezeAnimation, mInvisibleTime, mbNoFade.
class ClActionDeadInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mbGravityOff;
    float mFadeOutTime;
    bool mbFreezeAnimation;
    float mInvisibleTime;
    bool mbNoFade;
};
