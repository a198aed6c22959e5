/*
 * Scripts post the time left through one native, which writes it to a static float, so all timers
 * share one value and the last post wins.
 */
#include "Tarvo/GameObjs/Misc/ClMinigameTimer.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"

const ClRTTI ClMinigameTimer::msRTTI = {"ClMinigameTimer", &ClScriptObj::msRTTI};
float ClMinigameTimer::smTimeRemaining = 0.0f;

ClMinigameTimer::ClMinigameTimer()
{
    mpRTTI = &msRTTI;
}

void ClMinigameTimer::sauPostTimeRemaining()
{
    // Stored as posted, with no clamp and no countdown in this class, so a script must post again
    // to move it on.
    ClScript::getParam(smTimeRemaining);
}

void ClMinigameTimer::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClMinigameTimer> scaMethods[] = {
        {"sauSetPosition", &ClMinigameTimer::sauSetPosition},
        {"sauSetRotation", &ClMinigameTimer::sauSetRotation},
        {"sauSetSector", &ClMinigameTimer::sauSetSector},
        {"sauGetPosition", &ClMinigameTimer::sauGetPosition},
        {"sauGetRotation", &ClMinigameTimer::sauGetRotation},
        {"sauGetSector", &ClMinigameTimer::sauGetSector},
        {"sauIsActive", &ClMinigameTimer::sauIsActive},
        {"sauIsObjectActive", &ClMinigameTimer::sauIsObjectActive},
        {"sauPostTimeRemaining", &ClMinigameTimer::sauPostTimeRemaining},
    };
    QzBindScriptMethods("ClMinigameTimer", scaMethods);
}
