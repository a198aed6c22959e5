/*
 * Keeps no state: tick and CB record their calls, CB returns 1 whatever its item, and the rest is
 * empty.
 */
#include "QzEngine/Graphics/Effects/ClPortalRipple.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClPortalRipple::tick(float)
{
    QzCallLog::record("ClPortalRipple::tick");
}

int ClPortalRipple::CB(ClShaderPassItem*)
{
    QzCallLog::record("ClPortalRipple::CB");
    return 1;
}

void ClPortalRipple::initialize()
{
}

void ClPortalRipple::setParams(float, float, float)
{
}
