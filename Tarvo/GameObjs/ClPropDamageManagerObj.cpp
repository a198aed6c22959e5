/*
 * Gives the class a runtime type record chained to ClScriptObj's, and stamps it on each new
 * object.
 */
#include "Tarvo/GameObjs/ClPropDamageManagerObj.h"

const ClRTTI ClPropDamageManagerObj::msRTTI = {"ClPropDamageManagerObj", &ClScriptObj::msRTTI};

ClPropDamageManagerObj::ClPropDamageManagerObj()
{
    mpRTTI = &msRTTI;
}
