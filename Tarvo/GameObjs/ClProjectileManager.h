#pragma once
#include "QzMachine/Dev/ClLinkedList.h"

class ClAttributeObj;
struct ClMatrix;
class ClProjectileObj;
class ClProjectileRecord;
class ClPropAsset;
class ClTextureAsset;

// One slot of the projectile pool: its own memory area and the projectile
// constructed there.
class ClProjectileElement : public ClListElement
{
public:
    ClProjectileObj* getProjectileObject() const { return mpProjectileObject; }
    void setProjectileObject(ClProjectileObj* object) { mpProjectileObject = object; }
    float getCreationTime() const { return mCreationTime; }
    void setCreationTime(float time) { mCreationTime = time; }
    char* getProjectileMemory() const { return mpProjectileMemory; }
    void setProjectileMemory(char* memory) { mpProjectileMemory = memory; }

    ClProjectileObj* mpProjectileObject = nullptr;
    char* mpProjectileMemory = nullptr;
    float mCreationTime = 0.0f;
};

// Every live projectile of a level, in a fixed pool of 32 slots: a full pool
// recycles its oldest projectile. Nothing is allocated after initialize.
class ClProjectileManager
{
public:
    static constexpr int scMaxProjectiles = 32;
    static constexpr int scMaxFlyType = 10;

    static void initialize();
    static void reset();
    static void tick(float dt);
    // Releases every live projectile (a cinematic starts).
    static void stopAllProjectiles();

    // Null when nothing was fired: a fly type above 10, a record whose attack
    // id names no attack record, no launch solution, or a fly type not built
    // here yet. Speed and range of -1.0 and a faction of -1 take the
    // record's and the firer's.
    static ClProjectileObj* fireProjectile(ClAttributeObj* pFirer, const ClMatrix& startMat, ClAttributeObj* pTargetObj,
                                           const ClProjectileRecord* pProjRecord, ClPropAsset* pMissileAsset,
                                           float missileAssetScale, float overrideSpeed, float overrideRange,
                                           int overrideFactionId, ClTextureAsset* pDecalTexture, float fDecalSize,
                                           float fDecalLiveTime, float fDecalFadeTime);

    static ClProjectileElement* requestProjectile();
    static void releaseProjectile(ClProjectileElement* element);
    static void addToFreePool(ClProjectileElement* element);

    static ClLinkedList smActiveProjectiles;
    static ClLinkedList smFreeProjectiles;
    static int smNumProjectiles;
    static int smNumFreeProjectiles;
    static float smListenerDistance;

private:
    // Gives a slot taken for a shot that did not fire back, counts restored.
    static void giveBack(ClProjectileElement* element);
};
