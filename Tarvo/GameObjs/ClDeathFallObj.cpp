#include "Tarvo/GameObjs/ClDeathFallObj.h"

const ClRTTI ClDeathFallObj::msRTTI = {"ClDeathFallObj", &ClScriptObj::msRTTI};

ClDeathFallObj::ClDeathFallObj()
{
    mpRTTI = &msRTTI;
}
