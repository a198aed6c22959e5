#include "Tarvo/GameObjs/Misc/ClMinigameTimer.h"

const ClRTTI ClMinigameTimer::msRTTI = {"ClMinigameTimer", &ClScriptObj::msRTTI};

ClMinigameTimer::ClMinigameTimer()
{
    mpRTTI = &msRTTI;
}
