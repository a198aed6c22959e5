#include "Tarvo/GameObjs/Prop/ClPropDamageManagerObj.h"

const ClRTTI ClPropDamageManagerObj::msRTTI = {"ClPropDamageManagerObj", &ClScriptObj::msRTTI};

ClPropDamageManagerObj::ClPropDamageManagerObj()
{
    mpRTTI = &msRTTI;
}
