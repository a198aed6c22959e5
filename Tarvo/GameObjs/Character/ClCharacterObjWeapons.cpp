// The character's weapon slots and the script method that fills them.
#include <algorithm>

#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

void ClCharacterObj::setWeapon(int slot, ClWeaponObj* weapon, int boneId)
{
    if (slot < 0 || slot >= scWeaponCount)
    {
        ClDevConsole::printf("ClCharacterObj: {yWARNING}: weapon slot %d is not 0 to %d; %s keeps its weapons\n", slot,
                             scWeaponCount - 1, mpObjName ? mpObjName : "(null)");
        return;
    }
    mpWeapon[slot] = weapon;
    if (weapon)
    {
        if (!isActive())
        {
            weapon->deactivate();
        }
        weapon->setSectorIndex(mSectorIndex);
        weapon->hold(this, boneId);
    }
    refreshWeapons();
}

void ClCharacterObj::refreshWeapons()
{
    mHasMeleeWeapon = false;
    mHasRangedWeapon = false;
    mHasButterFlyNet = false;
    for (const ClWeaponObj* weapon : mpWeapon)
    {
        const ClWeaponRecord* record = weapon ? weapon->getRecord() : nullptr;
        if (!record || weapon->getState() != ClWeaponObj::HELD)
        {
            continue;
        }
        if (record->mIsMeleeWeapon)
        {
            mHasMeleeWeapon = true;
        }
        else if (record->mIsRangedWeapon)
        {
            mHasRangedWeapon = true;
        }
        else if (record->mIsNetWeapon)
        {
            mHasButterFlyNet = true;
        }
    }
}

bool ClCharacterObj::giveHealth(const ClAttributeObj*, int health)
{
    if (!isAlive())
    {
        return false;
    }
    mCharacterStats.mHP = std::min(mCharacterStats.mHP + health, mCharacterStats.mMaxHP);
    return true;
}

void ClCharacterObj::sauSetWeapon()
{
    int slot = 0;
    ClScriptObj* object = nullptr;
    int boneId = 0;
    ClScript::getParam(slot);
    ClScript::getParam(object);
    ClScript::getParam(boneId);
    offerWeapon(slot, object, boneId);
}

bool ClCharacterObj::offerWeapon(int slot, ClScriptObj* object, int boneId)
{
    if (!object || !object->isKindOf(&ClWeaponObj::msRTTI))
    {
        return false;
    }
    auto* weapon = static_cast<ClWeaponObj*>(object);
    if (slot >= 0 && slot < scWeaponCount && mpWeapon[slot])
    {
        // A weapon without a record is never the stronger one.
        const ClWeaponRecord* now = mpWeapon[slot]->getRecord();
        const ClWeaponRecord* next = weapon->getRecord();
        if (!next || (now && !(next->mDamageMultiplier > now->mDamageMultiplier)))
        {
            return false;
        }
    }
    setWeapon(slot, weapon, boneId); // a slot outside 0-5 is refused there
    return slot >= 0 && slot < scWeaponCount;
}
