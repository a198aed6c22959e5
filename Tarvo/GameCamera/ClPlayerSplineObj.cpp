#include "Tarvo/GameCamera/ClPlayerSplineObj.h"

const ClRTTI ClPlayerSplineObj::msRTTI = {"ClPlayerSplineObj", &ClScriptObj::msRTTI};

ClPlayerSplineObj::ClPlayerSplineObj()
{
    mpRTTI = &msRTTI;
}
