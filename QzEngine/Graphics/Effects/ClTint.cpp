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

void ClTint::setTint(bool, uint8_t, uint8_t, uint8_t)
{
    QzCallLog::record("ClTint::setTint");
}
