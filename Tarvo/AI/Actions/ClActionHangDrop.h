#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_HANG_DROP states; its steps come with the action itself.
class ClActionHangDrop final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionHangDrop"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed.
class ClActionHangDropInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
};
