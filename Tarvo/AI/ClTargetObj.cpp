#include "Tarvo/AI/ClTargetObj.h"

const ClRTTI ClTargetObj::msRTTI = {"ClTargetObj", &ClScriptObj::msRTTI};

ClTargetObj::ClTargetObj()
{
    mpRTTI = &msRTTI;
}
