#include "Tarvo/GameObjs/Weapon/ClWeaponManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClWeaponManager::initialize(int)
{
    QzCallLog::record("ClWeaponManager::initialize");
}

void ClWeaponManager::reset()
{
    QzCallLog::record("ClWeaponManager::reset");
}

void ClWeaponManager::registerScriptMethods()
{
    QzCallLog::record("ClWeaponManager::registerScriptMethods");
}
