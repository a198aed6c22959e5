#include "Tarvo/GameObjs/ClPropObj.h"

const ClRTTI ClPropObj::msRTTI = {"ClPropObj", &ClScriptObj::msRTTI};

ClPropObj::ClPropObj()
{
    mpRTTI = &msRTTI;
}
