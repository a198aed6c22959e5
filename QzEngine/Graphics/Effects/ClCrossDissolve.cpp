#include "QzEngine/Graphics/Effects/ClCrossDissolve.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClCrossDissolve::initialize()
{
    ClDevConsole::printf("ClCrossDissolve: Initialize\n");
}
