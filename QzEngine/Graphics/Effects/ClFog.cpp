#include "QzEngine/Graphics/Effects/ClFog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClFog::initialize()
{
    ClDevConsole::printf("ClFog: Initialize\n");
}
