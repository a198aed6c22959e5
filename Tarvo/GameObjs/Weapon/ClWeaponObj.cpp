#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

const ClRTTI ClWeaponObj::msRTTI = {"ClWeaponObj", &ClScriptObj::msRTTI};
