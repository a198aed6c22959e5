#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_LADDER states; its steps come with the action itself.
class ClActionLadder final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionLadder"; }
};

// Read from the aux data in this order: mAnimId, mLooping, mLadderBottomExtent, mLadderTopExtent.
class ClActionLadderInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mLadderBottomExtent;
    float mLadderTopExtent;
};
