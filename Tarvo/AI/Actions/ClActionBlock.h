#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_BLOCK states; its steps come with the action itself.
class ClActionBlock final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionBlock"; }
};

// Read from the aux data in this order: mAnimId, maBlockAnimSet, maParryAnimSet, mBlockPoseId, mbParrying,
// mbBlockToBack, mbResetBlockLevel.
class ClActionBlockInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    int maBlockAnimSet[2][6];
    int maParryAnimSet[2][7];
    int mBlockPoseId;
    bool mbParrying;
    bool mbBlockToBack;
    bool mbResetBlockLevel;
};
