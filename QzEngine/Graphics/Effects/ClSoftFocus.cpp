#include "QzEngine/Graphics/Effects/ClSoftFocus.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClSoftFocus::initialize()
{
    ClDevConsole::printf("ClSoftFocus: Initialize\n");
}
