#include "QzEngine/Graphics/Effects/ClContrast.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
struct ClContrastData
{
    bool mbEnabled;
    uint8_t maColor[3];
};
ClContrastData sData;
} // namespace

void ClContrast::initialize()
{
    ClDevConsole::printf("ClContrast: Initialize\n");
}

void ClContrast::terminate()
{
    ClDevConsole::printf("ClContrast: Terminate\n");
}

void ClContrast::setParameters(bool enabled, uint8_t r, uint8_t g, uint8_t b)
{
    sData = {enabled, {r, g, b}};
}

bool ClContrast::isEnabled()
{
    return sData.mbEnabled;
}

void ClContrast::postPhase()
{
    QzCallLog::record("ClContrast::postPhase");
}
