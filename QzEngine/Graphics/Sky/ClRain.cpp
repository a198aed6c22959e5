/*
 * Logs both calls by name; tick uses neither of its arguments.
 */
#include "QzEngine/Graphics/Sky/ClRain.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClRain::initialize()
{
    QzCallLog::record("ClRain::initialize");
}

void ClRain::tick(float, const ClCamera*)
{
    QzCallLog::record("ClRain::tick");
}
