#include "QzEngine/Rudi/ClRudi.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
struct ClRudiData
{
    bool mbEnabled;
};
ClRudiData sData;
ClRudi::ClRudiParams sLastRequest;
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

void ClRudi::tick(float)
{
    QzCallLog::record("ClRudi::tick");
}

void ClRudi::drawUI()
{
    QzCallLog::record("ClRudi::drawUI");
}

void ClRudi::reset()
{
    QzCallLog::record("ClRudi::reset");
}

void ClRudi::resetForRespawn()
{
    QzCallLog::record("ClRudi::resetForRespawn");
}

bool ClRudi::canPlayScriptedEvent()
{
    return true;
}

bool ClRudi::start(const ClRudiParams& params)
{
    QzCallLog::record("ClRudi::start");
    sLastRequest = params;
    return false;
}

const ClRudi::ClRudiParams& ClRudi::lastRequest()
{
    return sLastRequest;
}

void ClRudi::stop()
{
    QzCallLog::record("ClRudi::stop");
}

void ClRudi::stopCinematicWithOverrideName(unsigned int)
{
    QzCallLog::record("ClRudi::stopCinematicWithOverrideName");
}

float ClRudi::getCinematicTimeWithOverrideName(unsigned int)
{
    return 0.0f;
}

float ClRudi::getTotalCinematicTimeWithOverrideName(unsigned int)
{
    return 0.0f;
}
