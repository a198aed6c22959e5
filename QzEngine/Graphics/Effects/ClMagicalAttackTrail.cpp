/*
 * Reports its calls and does no more: initialize prints to the console, while tick, the phase
 * operations and the callback leave call records. The callback does not read its item and returns
 * 1 each time.
 */
#include "QzEngine/Graphics/Effects/ClMagicalAttackTrail.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClMagicalAttackTrail::initialize()
{
    ClDevConsole::printf("ClMagicalAttackTrail: Initialize\n");
}

void ClMagicalAttackTrail::tick(float)
{
    QzCallLog::record("ClMagicalAttackTrail::tick");
}

void ClMagicalAttackTrail::prePhase()
{
    QzCallLog::record("ClMagicalAttackTrail::prePhase");
}

void ClMagicalAttackTrail::postPhase()
{
    QzCallLog::record("ClMagicalAttackTrail::postPhase");
}

int ClMagicalAttackTrail::CB(ClShaderPassItem*)
{
    QzCallLog::record("ClMagicalAttackTrail::CB");
    return 1;
}
