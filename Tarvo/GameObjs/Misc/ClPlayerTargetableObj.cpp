#include "Tarvo/GameObjs/Misc/ClPlayerTargetableObj.h"

const ClRTTI ClPlayerTargetableObj::msRTTI = {"ClPlayerTargetableObj", &ClScriptObj::msRTTI};

ClPlayerTargetableObj::ClPlayerTargetableObj()
{
    mpRTTI = &msRTTI;
}
