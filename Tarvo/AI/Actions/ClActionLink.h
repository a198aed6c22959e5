#pragma once
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

class ClCharacterObj;

// Both sides of a linked move: the attacker starts the paired animation on
// itself and on its victim, steers the pair while the animation allows it,
// and the victim is swung round the attacker's position by the same turn. The
// action ticks of a frame all run before its collision ticks, so the victim's
// collision step always sees the attacker's steering of the same frame.
class ClActionLink final : public ClActionStateCode
{
public:
    // The length of each look-ahead ray of the AI's steering.
    static constexpr float sCliffSeekDist = 15.0f;

    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine*, int) override {}
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionLink"; }

    // The AI's goal: facing the nearest point hit by eight rays, or the
    // heading it has when none hits.
    static void calcAISteerHeading(ClStateMachine* pContext);
    // One ray `angleDeg` off the facing; its hit kept when horizontally
    // strictly nearer than the one kept.
    static void lookForCliff(ClStateMachine* pContext, float angleDeg, float distance);
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime.
class ClActionLinkInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    ClVector3d mCliffPos{0.0f, 0.0f, 0.0f};
    // The attacker's position at its last steering tick.
    ClVector3d mPivot{0.0f, 0.0f, 0.0f};
    float mSpeed = 1.0f;
    float mFadeInTime = -1.0f;
    // The turn of this frame (radians); 0 when not steering.
    float mSteering = 0.0f;
    float mInitialDir = 0.0f;
    // The AI's goal heading; a character class may set it and the flag itself.
    float mAISteerHeading = 0.0f;
    bool mLooping = false;
    bool mbAISteerHeadingCalculated = false;
    bool mbFoundCliff = false;
};
