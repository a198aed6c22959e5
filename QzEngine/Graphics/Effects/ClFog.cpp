#include "QzEngine/Graphics/Effects/ClFog.h"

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
