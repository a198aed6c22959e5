#include "QzEngine/Graphics/Effects/ClMagicalAttackTrail.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClMagicalAttackTrail::initialize()
{
    ClDevConsole::printf("ClMagicalAttackTrail: Initialize\n");
}
