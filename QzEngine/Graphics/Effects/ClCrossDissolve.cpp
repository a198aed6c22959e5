/*
 * Leaves a trace of each call and nothing else: a console line from initialize, call log entries
 * from tick and postPhase.
 */
#include "QzEngine/Graphics/Effects/ClCrossDissolve.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClCrossDissolve::initialize()
{
    ClDevConsole::printf("ClCrossDissolve: Initialize\n");
}

void ClCrossDissolve::tick(float)
{
    QzCallLog::record("ClCrossDissolve::tick");
}

void ClCrossDissolve::postPhase()
{
    QzCallLog::record("ClCrossDissolve::postPhase");
}
