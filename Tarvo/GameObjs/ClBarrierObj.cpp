#include "Tarvo/GameObjs/ClBarrierObj.h"

const ClRTTI ClBarrierObj::msRTTI = {"ClBarrierObj", &ClScriptObj::msRTTI};

ClBarrierObj::ClBarrierObj()
{
    mpRTTI = &msRTTI;
}
