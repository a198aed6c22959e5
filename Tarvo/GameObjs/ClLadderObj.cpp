#include "Tarvo/GameObjs/ClLadderObj.h"

const ClRTTI ClLadderObj::msRTTI = {"ClLadderObj", &ClScriptObj::msRTTI};

ClLadderObj::ClLadderObj()
{
    mpRTTI = &msRTTI;
}
