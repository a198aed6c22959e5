#pragma once
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"

// A long missile tested at both ends (fly type 3): the head flies as a point
// projectile, the tail trails it at the shaft's length and may glance off on
// its own.
class ClShaftProjectile : public ClProjectileObj
{
public:
    static const ClRTTI msRTTI;

    ClShaftProjectile();

    void deflect(const ClVector3d& collisionNormal, float deltaRatio) override;
    void tick(float dt) override;
    bool calculateTrajectory() override;
    bool checkCollision(float dt) override;
    void updatePosition(float dt) override;
    void handleCollision(float dt, ClCollisionArg& arg) override;
    void orientMissileBody(ClMatrix& orientationMat) override;
    virtual void deflectTail(const ClVector3d& collisionNormal, float deltaRatio);
    virtual void handleTailCollision(float dt, ClCollisionArg& arg);

    ClVector3d mTailPos;
    ClVector3d mLastTailPos;
    ClVector3d mInitialTailVelocity;
    ClVector3d mTailVelocity;
    float mTailTimeElapsed;
    // The tail reacts to the head's first hit only.
    bool mFirstCollision;
};

// A shaft that tumbles end over end (fly type 5).
class ClEndOverProjectile : public ClShaftProjectile
{
public:
    static const ClRTTI msRTTI;
    ClEndOverProjectile();
    void deflect(const ClVector3d& collisionNormal, float deltaRatio) override;
    void deflectTail(const ClVector3d& collisionNormal, float deltaRatio) override;
    // Always tumbling.
    void orientMissileBody(ClMatrix& orientationMat) override;

    bool mHasDeflected;
};

// A shaft that first rises 8 units from its launch point while turning towards
// its target, and only then flies (fly type 4).
class ClShaftDelayedProjectile : public ClShaftProjectile
{
public:
    static const ClRTTI msRTTI;
    static constexpr float scRiseTime = 0.35f;
    static constexpr float scSlideTime = 0.25f;
    static const ClVector3d scOffsetVec;

    ClShaftDelayedProjectile();
    void tick(float deltaSec) override;
    bool calculateTrajectory() override;
    bool checkCollision(float dt) override;
    void updatePosition(float dt) override;
    void riseTick(float dt);

    bool isRising() const { return mPosDelayTimer > 0.0f || mRotDelayTimer > 0.0f || mDrawDelayTimer > 0.0f; }

    // Its own rise clock, apart from the flight's.
    float mTimeElapsed;
    float mPosDelayTimer;
    float mRotDelayTimer;
    float mDrawDelayTimer;
    float mOriginalHeading;
    float mOriginalPitch;
    ClVector3d mOriginalPos;
    ClVector3d mLaunchPos;
    int mPreFlyPfxHandle;
};
