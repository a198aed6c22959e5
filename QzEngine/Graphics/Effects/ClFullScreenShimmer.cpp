/*
 * Keeps no state: initialize prints one console line, tick and the two phase operations each leave
 * a call record, and the three setters discard their arguments, so the order of calls does not
 * matter here.
 */
#include "QzEngine/Graphics/Effects/ClFullScreenShimmer.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClFullScreenShimmer::initialize()
{
    ClDevConsole::printf("ClFullScreenShimmer: Initialize\n");
}

void ClFullScreenShimmer::tick(float)
{
    QzCallLog::record("ClFullScreenShimmer::tick");
}

void ClFullScreenShimmer::prePhase()
{
    QzCallLog::record("ClFullScreenShimmer::prePhase");
}

void ClFullScreenShimmer::postPhase()
{
    QzCallLog::record("ClFullScreenShimmer::postPhase");
}

void ClFullScreenShimmer::enable(bool)
{
}

void ClFullScreenShimmer::setAmplitude(float)
{
}

void ClFullScreenShimmer::setDelay(float)
{
}
