#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_WIRE_SCRAMBLE states; its steps come with the action itself.
class ClActionWireScramble final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionWireScramble"; }
};

// Read from the aux data in this order: mAnimId, mLooping.
class ClActionWireScrambleInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
};
