#include "Tarvo/GameObjs/ClBarrierDoorwayObj.h"

const ClRTTI ClBarrierDoorwayObj::msRTTI = {"ClBarrierDoorwayObj", &ClScriptObj::msRTTI};

ClBarrierDoorwayObj::ClBarrierDoorwayObj()
{
    mpRTTI = &msRTTI;
}
