/*
 * Holds no list of sources: addEffect records its call and drops its arguments, so tick, cycle and
 * the phase operations have nothing to work through, and terminate has nothing to free and just
 * prints its console line.
 */
#include "QzEngine/Graphics/Effects/ClHeatHaze.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClHeatHaze::initialize()
{
    ClDevConsole::printf("ClHeatHaze: Initialize\n");
}

void ClHeatHaze::terminate()
{
    ClDevConsole::printf("ClHeatHaze: Terminate\n");
}

void ClHeatHaze::tick(float)
{
    QzCallLog::record("ClHeatHaze::tick");
}

void ClHeatHaze::cycle()
{
    QzCallLog::record("ClHeatHaze::cycle");
}

void ClHeatHaze::prePhase()
{
    QzCallLog::record("ClHeatHaze::prePhase");
}

void ClHeatHaze::postPhase()
{
    QzCallLog::record("ClHeatHaze::postPhase");
}

void ClHeatHaze::addEffect(const ClVector3d&, float, float, float, float, float, float, float, const ClCamera&)
{
    QzCallLog::record("ClHeatHaze::addEffect");
}
