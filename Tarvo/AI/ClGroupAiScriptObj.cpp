#include "Tarvo/AI/ClGroupAiScriptObj.h"

const ClRTTI ClGroupAiScriptObj::msRTTI = {"ClGroupAiScriptObj", &ClScriptObj::msRTTI};

ClGroupAiScriptObj::ClGroupAiScriptObj()
{
    mpRTTI = &msRTTI;
}
