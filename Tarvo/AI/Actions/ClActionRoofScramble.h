#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_ROOF_SCRAMBLE states; its steps come with the action itself.
class ClActionRoofScramble final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionRoofScramble"; }
};

// Read from the aux data in this order: mAnimId, mLooping.
class ClActionRoofScrambleInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
};
