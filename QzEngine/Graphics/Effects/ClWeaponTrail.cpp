#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClWeaponTrail::initialize()
{
    ClDevConsole::printf("ClWeaponTrail: Initialize\n");
}

void ClWeaponTrail::tick(const ClCamera*, float)
{
    QzCallLog::record("ClWeaponTrail::tick");
}

void ClWeaponTrail::prePhase()
{
    QzCallLog::record("ClWeaponTrail::prePhase");
}

void ClWeaponTrail::postPhase()
{
    QzCallLog::record("ClWeaponTrail::postPhase");
}

int ClWeaponTrail::CB(ClShaderPassItem*)
{
    QzCallLog::record("ClWeaponTrail::CB");
    return 1;
}
