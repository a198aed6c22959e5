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
