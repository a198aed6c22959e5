/*
 * Sets up the runtime type record, with ClScriptObj as its base.
 */
#include "Tarvo/GameObjs/ClMinigameTimer.h"

const ClRTTI ClMinigameTimer::msRTTI = {"ClMinigameTimer", &ClScriptObj::msRTTI};

ClMinigameTimer::ClMinigameTimer()
{
    mpRTTI = &msRTTI;
}
