#include "QzEngine/Graphics/World/ClWorldHud.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClWorldHud::initialize()
{
    ClDevConsole::printf("ClWorldHud: Initialize\n");
}
