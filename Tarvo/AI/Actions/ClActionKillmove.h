#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_KILLMOVE states; its steps come with the action itself.
class ClActionKillmove final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionKillmove"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed.
class ClActionKillmoveInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
};
