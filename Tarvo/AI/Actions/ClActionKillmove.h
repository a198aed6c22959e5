#pragma once
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

class ClCharacterObj;

// A finishing move: the nearest grounded living enemy in a cylinder round the
// attacker is closed in on during the stab time and then dealt a lethal blow.
class ClActionKillmove final : public ClActionStateCode
{
public:
    static constexpr float scKillMoveRadius = 20.0f;
    static constexpr float scKillMoveHeight = 10.0f;
    static constexpr int scKillDamage = 100000;
    static constexpr int scKillAttackMask = 0x400010;

    const char* getName() const override { return "ActionKillmove"; }
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    // The victim for an attacker: strictly inside the radius horizontally,
    // alive, on the ground and an enemy; the nearest, the earlier found on a tie.
    static ClCharacterObj* findVictim(ClCharacterObj* attacker);
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed.
class ClActionKillmoveInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    // The attacker's position on entry.
    ClVector3d mInitialPos;
    ClCharacterObj* mpVictim;
    // Spawned at run time: it may be released while the move runs.
    bool mbSpawnedVictim;
    // The lethal message is owed.
    bool mbSendKillMsg;
};
