// Projectiles a character looses by hand.
#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/AI/Behaviors/ClBehaviorPlayerRanged.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClProjectileManager.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/GameProfile/QzCheats.h"

namespace
{
// Decides which projectile a hand shot uses, takes its ammunition from the persistent store and
// launches it. The choice rests on the instance data of the aimed weapon behaviour, reached
// through one helper that returns null unless that behaviour is current and has a weapon. Firing
// works from the projectile type it is given, so ammunition is spent when the type is asked for
// and not at launch. A projectile type or held index of -1 stands for none.
ClAiConstantId sBehaviorAimedWeapon(ClAiConstants::eBehaviorTypes, "BEHAVIOR_AIMED_WEAPON");
ClAiConstantId sVlSecondaryOut(ClAiConstants::eVoiceLogicLines, "VL_SECONDARY_AMMO_OUT");
ClAiConstantId sVlSecondaryLow(ClAiConstants::eVoiceLogicLines, "VL_SECONDARY_AMMO_LOW");
ClAiConstantId sVlSecondaryUse(ClAiConstants::eVoiceLogicLines, "VL_SECONDARY_AMMO_USE");
ClAiConstantId sVlTertiaryUse(ClAiConstants::eVoiceLogicLines, "VL_TERTIARY_AMMO_USE");

// The aimed weapon's record of the current visit, when it has a weapon.
const ClBehaviorPlayerRangedInstanceData* aimedWeapon(const ClCharacterObj& character)
{
    // Only when this behaviour is current does the untyped instance data have the type cast to
    // below.
    if (!character.mpAI || sBehaviorAimedWeapon.get() < 0 || character.getCurBehaviorType() != sBehaviorAimedWeapon.get())
    {
        return nullptr;
    }
    const auto* data = static_cast<const ClBehaviorPlayerRangedInstanceData*>(
        character.mpAI->mBehaviorStackMachine.getCurInstanceData());
    return data && data->mpWeaponRecord ? data : nullptr;
}
} // namespace

// Although const, this spends a round for slots 1 and 2, so call it once per shot and not merely
// to look up the type.
int ClCharacterObj::useDynamicProjectileType(bool charged) const
{
    const ClPlayer* player = QzPlayerManagement::findPlayer(*getEngineCharacter());
    const bool unlimited = player && QzCheats::isEnabled(player->getIndex(), QzCheats::UNLIMITED_AMMO);
    const ClBehaviorPlayerRangedInstanceData* data = aimedWeapon(*this);
    // A selection outside the three slots fires nothing.
    if (!data || data->mCurAmmoType < 0 || data->mCurAmmoType >= ClBehaviorPlayerRangedInstanceData::scAmmoTypes)
    {
        return applyProjectileUpgrade(-1);
    }
    const int slot = data->mCurAmmoType;
    // An item without a count store is never limited, so it passes the count test below.
    int count = 1;
    const ClItemRecord* item = data->mpItemRecords[slot];
    if (item && item->getCountStoreName())
    {
        const int index = ClPersistentStore::getIndex(item->getCountStoreName());
        count = index >= 0 ? *ClPersistentStore::sCurrentStore.getIntData(index) : 0;
        // Slot 0 is not deducted, though its stored count must still be at least 1 unless
        // ammunition is unlimited.
        if (slot > 0 && !unlimited)
        {
            // With 3 rounds stored, 2 are left and the low line is spoken; with 1 stored, 0 are
            // left and the out line is spoken. The floor keeps an empty store from going negative.
            const int left = count - 1 > 0 ? count - 1 : 0;
            if (index >= 0)
            {
                *ClPersistentStore::sCurrentStore.getIntData(index) = left;
                // Watchers are triggered after the new count is stored.
                ClPersistentStore::triggerWatchers(index);
            }
            if (slot == 1)
            {
                ClVoiceLogic::say(this, left == 0                ? sVlSecondaryOut.get()
                                        : left == 1 || left == 2 ? sVlSecondaryLow.get()
                                                                 : sVlSecondaryUse.get());
            }
            else
            {
                ClVoiceLogic::say(this, sVlTertiaryUse.get());
            }
        }
    }
    // This tests the count from before the deduction, so the last round still fires.
    if (count < 1 && !unlimited)
    {
        return applyProjectileUpgrade(-1);
    }
    const ClWeaponRecord* weapon = data->mpWeaponRecord;
    return applyProjectileUpgrade(charged ? weapon->mChargedProjectileTypes[slot] : weapon->mProjectileTypes[slot]);
}

int ClCharacterObj::getDynamicHeldProjectileIndex() const
{
    const ClBehaviorPlayerRangedInstanceData* data = aimedWeapon(*this);
    // The ammo slot doubles as the index of the held projectile and must fall within those the
    // character has.
    return data && data->mCurAmmoType >= 0 && data->mCurAmmoType < mNumHeldProjectiles ? data->mCurAmmoType : -1;
}

void ClCharacterObj::onFireProjectile(int projectileType, int boneIndex)
{
    const ClProjectileRecord* const base = ClProjectileDB::instance().getRecordFromType(projectileType);
    if (!base)
    {
        return;
    }
    const ClProjectileRecord* const upgrade = getProjectileUpgrade(base->mID);
    // The upgrade is looked up by the base record's id and replaces it when there is one.
    const ClProjectileRecord* const record = upgrade ? upgrade : base;
    ClMatrix launch;
    if (getRuvoActor())
    {
        launch = getHeldProjectileMatrix(boneIndex);
    }
    else
    {
        launch.loadIdentity();
        launch.rotateZ(mLocation.getRotation().z);
        // Position is written after the rotation, straight into the fourth row, so the turn about
        // z does not swing it round the origin.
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
        // With no asset collection, missile stays null and is passed on like that, while the scale
        // can still come from the weapon's record.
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
        // The firing timer restarts only after a launch; an unknown projectile type returns before
        // this and leaves it alone.
        mProjectileTimer = mpEnemyRecord->mProjectileFiringRate;
    }
}
