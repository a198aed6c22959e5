#include "QzEngine/Graphics/Effects/ClLightBloom.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClLightBloom::initialize()
{
    ClDevConsole::printf("ClLightBloom: Initialize\n");
}
