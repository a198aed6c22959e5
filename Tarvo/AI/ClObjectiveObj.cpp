#include "Tarvo/AI/ClObjectiveObj.h"

const ClRTTI ClObjectiveObj::msRTTI = {"ClObjectiveObj", &ClScriptObj::msRTTI};

ClObjectiveObj::ClObjectiveObj()
{
    mpRTTI = &msRTTI;
}
