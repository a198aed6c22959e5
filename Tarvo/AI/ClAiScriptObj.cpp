#include "Tarvo/AI/ClAiScriptObj.h"

const ClRTTI ClAiScriptObj::msRTTI = {"ClAiScriptObj", &ClScriptObj::msRTTI};

ClAiScriptObj::ClAiScriptObj()
{
    mpRTTI = &msRTTI;
}
