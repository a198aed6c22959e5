#include "Tarvo/GameRudi/ClCinematicObj.h"

const ClRTTI ClCinematicObj::msRTTI = {"ClCinematicObj", &ClScriptObj::msRTTI};

ClCinematicObj::ClCinematicObj()
{
    mpRTTI = &msRTTI;
}
