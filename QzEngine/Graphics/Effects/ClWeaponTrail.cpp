#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClWeaponTrail::initialize()
{
    ClDevConsole::printf("ClWeaponTrail: Initialize\n");
}
