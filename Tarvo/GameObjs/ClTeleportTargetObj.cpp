/*
 * Both level steps only record their names in the call log.
 */
#include "Tarvo/GameObjs/ClTeleportTargetObj.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClTeleportTargetObj::staticInitialize()
{
    QzCallLog::record("ClTeleportTargetObj::staticInitialize");
}

void ClTeleportTargetObj::staticReset()
{
    QzCallLog::record("ClTeleportTargetObj::staticReset");
}
