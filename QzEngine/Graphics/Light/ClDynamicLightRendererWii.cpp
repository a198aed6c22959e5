/*
 * Prints a line to the console at set-up and records each render request in the call log, drawing
 * nothing.
 */
#include "QzEngine/Graphics/Light/ClDynamicLightRendererWii.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClDynamicLightRendererWii::initialize()
{
    ClDevConsole::printf("ClDynamicLightRendererWii: Initialize\n");
}

void ClDynamicLightRendererWii::renderQueuedData()
{
    QzCallLog::record("ClDynamicLightRendererWii::renderQueuedData");
}
