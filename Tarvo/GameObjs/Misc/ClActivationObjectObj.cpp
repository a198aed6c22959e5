#include "Tarvo/GameObjs/Misc/ClActivationObjectObj.h"

const ClRTTI ClActivationObjectObj::msRTTI = {"ClActivationObjectObj", &ClScriptObj::msRTTI};

ClActivationObjectObj::ClActivationObjectObj()
{
    mpRTTI = &msRTTI;
}
