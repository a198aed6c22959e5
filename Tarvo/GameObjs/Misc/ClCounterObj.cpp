#include "Tarvo/GameObjs/Misc/ClCounterObj.h"

const ClRTTI ClCounterObj::msRTTI = {"ClCounterObj", &ClScriptObj::msRTTI};

ClCounterObj::ClCounterObj()
{
    mpRTTI = &msRTTI;
}
