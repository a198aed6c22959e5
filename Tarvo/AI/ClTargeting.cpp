/*
 * Each of these static calls just records its name in the call log; no targeting state changes.
 */
#include "Tarvo/AI/ClTargeting.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClTargeting::staticInitialize()
{
    QzCallLog::record("ClTargeting::staticInitialize");
}

void ClTargeting::staticReset()
{
    QzCallLog::record("ClTargeting::staticReset");
}

void ClTargeting::resetDebugCounters(bool)
{
    QzCallLog::record("ClTargeting::resetDebugCounters");
}
