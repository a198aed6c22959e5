#pragma once
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

class ClActor;
class ClCharacterObj;

enum STEER_TYPE : int
{
    STEER_NONE = -1,
    STEER_WALKING = 0,
    STEER_FLYING = 1,
    STEER_MAX = 2
};

// A small force-based mover for AI-driven characters: walkers keep apart and
// give way to each other and get a smoothed heading and animation speed;
// fliers steer at their target with pitch and roll blended in.
class ClSteering
{
public:
    using STEER_TYPE = ::STEER_TYPE;
    static constexpr float scRefreshSeconds = 0.4f;

    ClSteering() { mActorOrientation.loadIdentity(); }

    // Stays uninitialised without a character or without its actor.
    void initialize(ClCharacterObj* character, STEER_TYPE type);
    void reset();
    // A zero step is skipped: the actor's velocity is divided by it.
    void tick(float dT);
    void tickWalking(float dT);
    void tickFlying(float dT);
    ClVector3d keepDistance(float);
    ClVector3d steerToAvoidCharacter(ClCharacterObj* pAvoidMe, float dT);
    ClVector3d avoidCharacters(float dT);
    void recalculateForces(float dT);
    float calculatePitch();
    float calculateRoll() const;

    bool mInitialized = false;
    STEER_TYPE mType = STEER_NONE;
    ClCharacterObj* mpCharacter = nullptr;
    ClMatrix mActorOrientation;
    ClVector3d mActorVelocity{0.0f, 0.0f, 0.0f};
    float mAnimSpeed = 1.0f;
    ClActor* mpActor = nullptr;
    ClVector3d mOldPosition{0.0f, 0.0f, 0.0f};
    ClVector3d mPosition{0.0f, 0.0f, 0.0f};
    ClVector3d mPredictedPosition{0.0f, 0.0f, 0.0f};
    ClVector3d mOldVelocity{0.0f, 0.0f, 0.0f};
    ClVector3d mVelocity{0.0f, 0.0f, 0.0f};
    ClVector3d mPredictedVelocity{0.0f, 0.0f, 0.0f};
    ClVector3d mAcceleration{0.0f, 0.0f, 0.0f};
    float mMass = 2.0f;
    float mMassCoefficient = 1.0f;
    float mVelocityDampen = 0.8f;
    ClVector3d mSteeringForce{0.0f, 0.0f, 0.0f};
    float mMaxSteeringForce = 100.0f;
    float mMaxVelocity = 50.0f;
    ClCharacterObj* mpAvoidMe = nullptr;
    float mSteeringUpdateTimer = 0.0f;
    bool mAccumulateSteeringForce = false;

private:
    void applyTuning();
};
