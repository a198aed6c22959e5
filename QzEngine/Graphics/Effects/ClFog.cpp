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

void ClFog::setFunction(int, bool)
{
    QzCallLog::record("ClFog::setFunction");
}

void ClFog::setParameters(float, float, float, uint32_t, uint32_t, float)
{
    QzCallLog::record("ClFog::setParameters");
}
