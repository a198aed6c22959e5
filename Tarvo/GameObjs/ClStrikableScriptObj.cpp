#include "Tarvo/GameObjs/ClStrikableScriptObj.h"

const ClRTTI ClStrikableScriptObj::msRTTI = {"ClStrikableScriptObj", &ClScriptObj::msRTTI};

ClStrikableScriptObj::ClStrikableScriptObj()
{
    mpRTTI = &msRTTI;
}
