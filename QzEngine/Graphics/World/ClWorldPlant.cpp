#include "QzEngine/Graphics/World/ClWorldPlant.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClWorldPlant::initialize()
{
    ClDevConsole::printf("ClWorldPlant: Initialize\n");
}
