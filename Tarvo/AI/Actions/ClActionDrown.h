#pragma once
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Floats the character in water, held at its waist by buoyancy and drag and
// carried downhill by a sloping surface; fades it out after the sink delay.
class ClActionDrown final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionDrown"; }

    // How deep a body of height H with its waist at W is in water whose
    // surface lies the fraction t down the segment from 2H above its feet:
    // 0 dry, 0.5 at the waist, 1 under. No hit is t < 0.
    static float submersion(float height, float waist, float t);
    // The flow a water surface with this normal gives: none within 2 degrees
    // of level, else downhill at twice its slope in degrees.
    static ClVector3d flow(const ClVector3d& normal);
};

// Read from the aux data in this order: mAnimId, mLooping, mSpeed, mFadeInTime, mWaistHeight, mSinkDelay.
class ClActionDrownInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    bool mLooping;
    float mSpeed;
    float mFadeInTime;
    float mWaistHeight;
    float mSinkDelay;
    bool mSinking;
};
