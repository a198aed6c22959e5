#include "QzEngine/Graphics/Effects/ClContrast.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClContrast::initialize()
{
    ClDevConsole::printf("ClContrast: Initialize\n");
}

void ClContrast::terminate()
{
    ClDevConsole::printf("ClContrast: Terminate\n");
}
