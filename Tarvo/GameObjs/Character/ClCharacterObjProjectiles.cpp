// Projectiles a character looses by hand.
#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClProjectileManager.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

void ClCharacterObj::onFireProjectile(int projectileType, int boneIndex)
{
    const ClProjectileRecord* const base = ClProjectileDB::instance().getRecordFromType(projectileType);
    if (!base)
    {
        return;
    }
    const ClProjectileRecord* const upgrade = getProjectileUpgrade(base->mID);
    const ClProjectileRecord* const record = upgrade ? upgrade : base;
    ClMatrix launch;
    if (getRuvoActor())
    {
        launch = getHeldProjectileMatrix(boneIndex);
    }
    else
    {
        launch.loadIdentity();
        launch.rotateZ(mLocation.mRotation.z);
        launch._41 = mLocation.mPosition.x;
        launch._42 = mLocation.mPosition.y;
        launch._43 = mLocation.mPosition.z;
    }
    // The missile looks like the weapon's own when one is held at the bone.
    ClPropAsset* missile = nullptr;
    float scale = 1.0f;
    if (const ClWeaponObj* const weapon = getWeaponObjAttachedToBone(boneIndex))
    {
        const ClAssetCollection* const assets = QzAssetRepository::getAssetCollection(mCollectionName);
        missile = assets ? assets->getAsset<ClPropAsset>(QzMakeSymbol("missileDrawData")) : nullptr;
        if (const ClWeaponRecord* const held = weapon->getRecord())
        {
            scale = held->mScale;
        }
    }
    ClProjectileManager::fireProjectile(this, launch, getTarget(), record, missile, scale, -1.0f, -1.0f, -1, nullptr,
                                        0.0f, 0.0f, 0.0f);
    if (mpEnemyRecord)
    {
        mProjectileTimer = mpEnemyRecord->mProjectileFiringRate;
    }
}
