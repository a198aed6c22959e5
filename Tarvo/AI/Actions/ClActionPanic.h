#pragma once
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Runs the character about on random turns, a new rate every 1 to 2 s; one
// that seeks cliffs is let over their edges and dies crossing one.
class ClActionPanic final : public ClActionStateCode
{
public:
    static constexpr float sPanicMinTime = 1.0f;
    static constexpr float sPanicMaxTime = 2.0f;
    static constexpr float sCliffSeekDist = 40.0f;

    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionPanic"; }
    // Looks for a cliff along the facing turned by the angle (degrees); it
    // finds none (the cliff search is not built), so the character keeps
    // turning at random.
    void lookForCliff(ClStateMachine* pContext, float degrees, float length);
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mSeekCliffs, mFadeInTime.
class ClActionPanicInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mFadeInTime;
    bool mSeekCliffs;
    float mTimer;
    float mTurnRate;
    ClVector3d mCliffPos;
    bool mFoundCliff;
};
