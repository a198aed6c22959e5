#include "QzEngine/Graphics/World/ClWorldPlant.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
float sWindDirection = 0.0f;
}

void ClWorldPlant::initialize()
{
    ClDevConsole::printf("ClWorldPlant: Initialize\n");
}

void ClWorldPlant::setWindDirection(float direction)
{
    sWindDirection = direction;
}

float ClWorldPlant::getWindDirection()
{
    return sWindDirection;
}

void ClWorldPlant::prePhase()
{
    QzCallLog::record("ClWorldPlant::prePhase");
}

void ClWorldPlant::postPhase()
{
    QzCallLog::record("ClWorldPlant::postPhase");
}

int ClWorldPlant::CB(ClShaderPassItem*)
{
    QzCallLog::record("ClWorldPlant::CB");
    return 1;
}
