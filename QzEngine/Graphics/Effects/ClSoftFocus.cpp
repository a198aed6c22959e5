/*
 * Stores no settings and draws nothing; initialize prints and postPhase records its call.
 */
#include "QzEngine/Graphics/Effects/ClSoftFocus.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClSoftFocus::initialize()
{
    ClDevConsole::printf("ClSoftFocus: Initialize\n");
}

void ClSoftFocus::setIntensity(float)
{
}

void ClSoftFocus::setRadius(float)
{
}

void ClSoftFocus::setColor(unsigned char, unsigned char, unsigned char)
{
}

void ClSoftFocus::enable(bool)
{
}

// Nothing is written through the references, so callers must give their variables values
// beforehand.
void ClSoftFocus::getParams(float&, float&, unsigned char&, unsigned char&, unsigned char&)
{
}

void ClSoftFocus::postPhase()
{
    QzCallLog::record("ClSoftFocus::postPhase");
}
