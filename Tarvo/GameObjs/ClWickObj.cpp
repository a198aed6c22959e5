#include "Tarvo/GameObjs/ClWickObj.h"

const ClRTTI ClWickObj::msRTTI = {"ClWickObj", &ClScriptObj::msRTTI};

ClWickObj::ClWickObj()
{
    mpRTTI = &msRTTI;
}
