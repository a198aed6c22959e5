#include "QzEngine/Graphics/Light/ClLightGlow.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClLightGlow::initialize()
{
    ClDevConsole::printf("ClLightGlow: Initialize\n");
}
