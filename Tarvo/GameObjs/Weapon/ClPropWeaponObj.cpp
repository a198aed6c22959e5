#include "Tarvo/GameObjs/Weapon/ClPropWeaponObj.h"

const ClRTTI ClInvisibleWeaponObj::msRTTI = {"ClInvisibleWeaponObj", &ClWeaponObj::msRTTI};
const ClRTTI ClPropWeaponObj::msRTTI = {"ClPropWeaponObj", &ClWeaponObj::msRTTI};
