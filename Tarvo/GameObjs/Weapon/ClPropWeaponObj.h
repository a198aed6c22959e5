#pragma once

#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

// A weapon with no drawing of its own: its blade still strikes.
class ClInvisibleWeaponObj : public ClWeaponObj
{
public:
    static const ClRTTI msRTTI;

    ClInvisibleWeaponObj() { mpRTTI = &msRTTI; }
};

// A weapon drawn from a prop collection.
class ClPropWeaponObj : public ClWeaponObj
{
public:
    static const ClRTTI msRTTI;

    ClPropWeaponObj() { mpRTTI = &msRTTI; }
};
