#include "QzEngine/Rudi/ClRudi.h"

#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
struct ClRudiData
{
    bool mbEnabled;
};
ClRudiData sData;
} // namespace

void ClRudi::initialize(bool flag)
{
    ClDevConsole::printf("ClRudi: Initialize (%s)\n", flag ? "true" : "false");
    sData.mbEnabled = true;
}

void ClRudi::initializeDisabled()
{
    ClDevConsole::printf("ClRudi: Initialize disabled\n");
    sData.mbEnabled = false;
}

bool ClRudi::isEnabled()
{
    return sData.mbEnabled;
}
