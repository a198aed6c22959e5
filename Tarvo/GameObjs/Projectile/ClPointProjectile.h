#pragma once
#include "QzMath/ClBSpline.h"
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"

// The projectiles whose hit test is a point (or a growing ball) moved from the
// last position to the current one (fly type 0; the family's base).
class ClPointProjectile : public ClProjectileObj
{
public:
    static const ClRTTI msRTTI;

    ClPointProjectile();

    // The base set-up, then the fly particle.
    bool setup(ClAttributeObj* pFirer, const ClMatrix& startMat, ClAttributeObj* pTargetObj,
               const ClProjectileRecord* pProjRecord, ClPropAsset* pMissileAsset, float missileAssetScale,
               float overrideSpeed, float overrideRange, int overrideFactionId, ClTextureAsset* pDecalTexture,
               float fDecalSize, float fDecalLiveTime, float fDecalFadeTime) override;
    bool calculateTrajectory() override;
    bool checkCollision(float dt) override;
    void updatePosition(float dt) override;
    void handleCollision(float dt, ClCollisionArg& arg) override;
    // From the contact point, mirrored about the normal, at the dampened speed,
    // falling again from zero elapsed time.
    void deflect(const ClVector3d& collisionNormal, float deltaRatio) override;
    void orientMissileBody(ClMatrix& orientationMat) override;

protected:
    // The target's aim point, or straight ahead at the range.
    ClVector3d seekAimPoint() const;
};

// Homing, without gravity: turns towards its target at the record's rate
// until it comes within the seek-off distance.
class ClPointSeekerProjectile : public ClPointProjectile
{
public:
    static const ClRTTI msRTTI;
    ClPointSeekerProjectile();
    bool calculateTrajectory() override;
    void updatePosition(float dt) override;
    void deflect(const ClVector3d& collisionNormal, float deltaRatio) override;
};

// Leads a moving character: aims at where it will be.
class ClPointPredictProjectile : public ClPointProjectile
{
public:
    static const ClRTTI msRTTI;
    ClPointPredictProjectile();
    bool calculateTrajectory() override;
};

// Accelerating from 2.0 towards the record's speed, without gravity or turning.
class ClSurgeProjectile : public ClPointProjectile
{
public:
    static const ClRTTI msRTTI;
    ClSurgeProjectile();
    bool calculateTrajectory() override;
    void updatePosition(float dt) override;
};

// A curving path through four control points; straight on after any hit.
class ClSplineProjectile : public ClPointProjectile
{
public:
    static const ClRTTI msRTTI;
    ClSplineProjectile();
    bool calculateTrajectory() override;
    void updatePosition(float dt) override;
    void handleCollision(float dt, ClCollisionArg& arg) override;
    virtual void setupSpline(const ClVector3d& pos, const ClVector3d& dest);

    ClBSpline mSpline;
    ClVector3d maPoints[4];
    // Its own flight clock.
    float mTimeElapsed;
    bool mHasCollided;
};

// A ball growing as it flies.
class ClSphereProjectile : public ClPointProjectile
{
public:
    static const ClRTTI msRTTI;
    ClSphereProjectile();
    bool setup(ClAttributeObj* pFirer, const ClMatrix& startMat, ClAttributeObj* pTargetObj,
               const ClProjectileRecord* pProjRecord, ClPropAsset* pMissileAsset, float missileAssetScale,
               float overrideSpeed, float overrideRange, int overrideFactionId, ClTextureAsset* pDecalTexture,
               float fDecalSize, float fDecalLiveTime, float fDecalFadeTime) override;
    bool checkCollision(float dt) override;
    void updatePosition(float dt) override;

    float mStartRadius;
    float mRadiusGrowthRate;
    float mLastRadius;
};
