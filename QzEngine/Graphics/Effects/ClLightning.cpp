/*
 * Stores no settings: the four setters have empty bodies, so switching it on or off changes
 * nothing, and postPhase just records its call.
 */
#include "QzEngine/Graphics/Effects/ClLightning.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClLightning::initialize()
{
    ClDevConsole::printf("ClLightning: Initialize\n");
}

void ClLightning::postPhase()
{
    QzCallLog::record("ClLightning::postPhase");
}

void ClLightning::setDuration(float)
{
}

void ClLightning::setIntensity(float)
{
}

void ClLightning::setColor(unsigned char, unsigned char, unsigned char)
{
}

void ClLightning::enable(bool)
{
}
