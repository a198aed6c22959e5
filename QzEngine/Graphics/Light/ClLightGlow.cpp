/*
 * Prints a line at set-up and notes each glow request in the call log, ignoring its arguments.
 */
#include "QzEngine/Graphics/Light/ClLightGlow.h"

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"

void ClLightGlow::initialize()
{
    ClDevConsole::printf("ClLightGlow: Initialize\n");
}

void ClLightGlow::addGlow(ClTextureAsset*, const ClVector3d&, float, bool)
{
    QzCallLog::record("ClLightGlow::addGlow");
}
