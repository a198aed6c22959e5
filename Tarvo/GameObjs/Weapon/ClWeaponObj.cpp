#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

const ClRTTI ClWeaponObj::msRTTI = {"ClWeaponObj", &ClScriptObj::msRTTI};

void ClWeaponObj::setWielder(ClCharacterObj* wielder)
{
    mpWielder = wielder;
    mbWielderIsDynamic = wielder && wielder->mIsDynamic;
}

ClCharacterObj* ClWeaponObj::getWielder()
{
    if (mpWielder && mbWielderIsDynamic && !ClCharacterManager::isValidCharacter(mpWielder))
    {
        mpWielder = nullptr;
        mbWielderIsDynamic = false;
    }
    return mpWielder;
}

void ClWeaponObj::clearWielderSlots()
{
    ClCharacterObj* const wielder = getWielder();
    if (!wielder)
    {
        return;
    }
    for (ClWeaponObj*& slot : wielder->mpWeapon)
    {
        if (slot == this)
        {
            slot = nullptr;
        }
    }
}

void ClWeaponObj::setWeaponTrailID(int id)
{
    if (id < 0 || id >= scNumTrailIDs)
    {
        ClDevConsole::printf("ClWeaponObj: {yWARNING}: trail id %d is not 0 to %d; %s keeps %d\n", id,
                             scNumTrailIDs - 1, mpObjName ? mpObjName : "(null)", mWeaponTrailID);
        return;
    }
    mWeaponTrailID = id;
}
