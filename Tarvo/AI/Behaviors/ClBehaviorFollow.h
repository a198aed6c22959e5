#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

class ClCharacterObj;

// A companion following the human player: each tick the close, far and
// extreme follow inputs say how near it is, the bodies' sizes taken off.
class ClBehaviorFollow final : public InStateCode
{
public:
    void enter(ClStateMachine*) override {}
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine*, int) override {}

    // Sets the follower's follow inputs for its distance to the leader (by
    // its own ranges), the bodies taken off; unless told otherwise, a leader
    // hanging from a ledge is judged by its horizontal distance while that is
    // within the far range.
    static void setFollowInputs(ClCharacterObj* follower, const ClCharacterObj* leader, bool judgeHangingLeader = true);
    // All three: the follower counts as close.
    static void setAllFollowInputs(ClCharacterObj* follower);
};

// Reads no aux data.
class ClBehaviorFollowInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}
};
