#pragma once

class ClAttributeObj;
struct ClMatrix;
class ClProjectileRecord;
class ClPropAsset;
class ClTextureAsset;

// The pool of projectiles in flight.
// Projectiles join with the game objects; until then it records its calls.
class ClProjectileManager
{
public:
    static void initialize();
    static void tick(float dt);
    // Launches a projectile of the record's flight type from startMat; the
    // overrides and the decal numbers are passed on as given.
    static int fireProjectile(ClAttributeObj* pFirer, const ClMatrix& startMat, ClAttributeObj* pTargetObj,
                              const ClProjectileRecord* pProjRecord, ClPropAsset* pMissileAsset,
                              float missileAssetScale, float overrideSpeed, float overrideRange,
                              int overrideFactionId, ClTextureAsset* pDecalTexture, float fDecalSize,
                              float fDecalLiveTime, float fDecalFadeTime);
};
