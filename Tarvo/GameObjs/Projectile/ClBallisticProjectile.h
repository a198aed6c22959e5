#pragma once
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"

// The lobbed projectile (fly types 9 and 10): launched at its speed on the
// lower of the two angles that carry it onto its destination under gravity,
// at 45 degrees when the destination is out of reach. Its position follows the
// closed-form arc from its launch point, so a long flight does not drift.
class ClBallisticProjectile : public ClProjectileObj
{
public:
    static const ClRTTI msRTTI;

    ClBallisticProjectile();

    bool setup(ClAttributeObj* pFirer, const ClMatrix& startMat, ClAttributeObj* pTargetObj,
               const ClProjectileRecord* pProjRecord, ClPropAsset* pMissileAsset, float missileAssetScale,
               float overrideSpeed, float overrideRange, int overrideFactionId, ClTextureAsset* pDecalTexture,
               float fDecalSize, float fDecalLiveTime, float fDecalFadeTime) override;
    bool calculateTrajectory() override;
    bool checkCollision(float dt) override;
    void updatePosition(float dt) override;
    void handleCollision(float dt, ClCollisionArg& arg) override;
    // The arc starts again where it was deflected, its speed divided by the
    // record's dampening.
    void deflect(const ClVector3d& collisionNormal, float deltaRatio) override;
    void orientMissileBody(ClMatrix& orientationMat) override;

    void setVelocity(const ClVector3d& velocity) { mVelocity = velocity; }
    // As the base, except that Y is the flight direction itself.
    virtual void setOrientationFromVelocity(const ClVector3d& position, const ClVector3d& velocity);

    bool mFirstCollision;
    int mWeaponTrailID;
};
