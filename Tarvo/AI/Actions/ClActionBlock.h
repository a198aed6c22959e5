#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Holds a block or parry pose chosen from the character's block level, faces
// the target and raises the evade, timeout and depletion inputs.
class ClActionBlock final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionBlock"; }
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
};

// Read from the aux data in this order: mAnimId, maBlockAnimSet, maParryAnimSet, mBlockPoseId, mbParrying,
// mbBlockToBack, mbResetBlockLevel.
class ClActionBlockInstanceData final : public ClActionStateInstanceData
{
public:
    static constexpr int scBlockPoses = 6;
    static constexpr int scParryPoses = 7;

    void initialize(const ClStateData* pStateData) override;
    // The animation of a pose: parries from their table, a block's pose 0 is
    // the plain pose; a pose outside the table counts as pose 0.
    int chooseAnim(int pose) const;

    int maBlockAnimSet[2][scBlockPoses];
    int maParryAnimSet[2][scParryPoses];
    int mBlockPoseId;
    bool mbParrying;
    bool mbBlockToBack;
    bool mbResetBlockLevel;
    // The level was beyond every maximum on entry.
    bool mbBlockDepleted;
    // Seconds left of the minimum block time.
    float mTimeRemaining;
};
