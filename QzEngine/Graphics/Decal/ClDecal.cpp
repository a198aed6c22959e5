#include "QzEngine/Graphics/Decal/ClDecal.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClDecal::tick(float)
{
    QzCallLog::record("ClDecal::tick");
}

void ClDecal::prePhase()
{
    QzCallLog::record("ClDecal::prePhase");
}

void ClDecal::postPhase()
{
    QzCallLog::record("ClDecal::postPhase");
}

int ClDecal::CB(ClShaderPassItem*)
{
    QzCallLog::record("ClDecal::CB");
    return 1;
}

int ClDecal::getNumActiveDecals()
{
    return 0;
}

void ClDecal::draw(ClWorldNode*, int)
{
    QzCallLog::record("ClDecal::draw");
}
