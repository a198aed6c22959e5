#include "QzEngine/Graphics/Effects/ClFog.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClFog::initialize()
{
    ClDevConsole::printf("ClFog: Initialize\n");
}

void ClFog::tick(float, bool)
{
    QzCallLog::record("ClFog::tick");
}
