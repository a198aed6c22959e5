#include "QzEngine/Graphics/Effects/ClTint.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClTint::initialize()
{
    ClDevConsole::printf("ClTint: Initialize\n");
}

void ClTint::postPhase()
{
    QzCallLog::record("ClTint::postPhase");
}
