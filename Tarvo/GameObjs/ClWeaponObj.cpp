/*
 * Places ClWeaponObj under ClScriptObj in the type chain.
 */
#include "Tarvo/GameObjs/ClWeaponObj.h"

const ClRTTI ClWeaponObj::msRTTI = {"ClWeaponObj", &ClScriptObj::msRTTI};
