#include "QzEngine/Graphics/Effects/ClFog.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
bool sbEnabled = false;
}

void ClFog::initialize()
{
    ClDevConsole::printf("ClFog: Initialize\n");
}

void ClFog::setEnable(bool enable)
{
    sbEnabled = enable;
}

bool ClFog::isEnabled()
{
    return sbEnabled;
}

void ClFog::tick(float, bool)
{
    QzCallLog::record("ClFog::tick");
}

void ClFog::postPhase()
{
    QzCallLog::record("ClFog::postPhase");
}
