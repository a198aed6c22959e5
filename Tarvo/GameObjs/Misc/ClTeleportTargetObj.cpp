#include "Tarvo/GameObjs/Misc/ClTeleportTargetObj.h"

#include "QzMachine/Dev/QzCallLog.h"

const ClRTTI ClTeleportTargetObj::msRTTI = {"ClTeleportTargetObj", &ClScriptObj::msRTTI};

ClTeleportTargetObj::ClTeleportTargetObj()
{
    mpRTTI = &msRTTI;
}

void ClTeleportTargetObj::staticInitialize()
{
    QzCallLog::record("ClTeleportTargetObj::staticInitialize");
}

void ClTeleportTargetObj::staticReset()
{
    QzCallLog::record("ClTeleportTargetObj::staticReset");
}
