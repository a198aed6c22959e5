/*
 * Records each of its three calls in the call log and changes no other state.
 */
#include "Tarvo/GameObjs/ClGameEffects.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClGameEffects::initialize()
{
    QzCallLog::record("ClGameEffects::initialize");
}

void ClGameEffects::tick(float)
{
    QzCallLog::record("ClGameEffects::tick");
}

void ClGameEffects::forceEnd()
{
    QzCallLog::record("ClGameEffects::forceEnd");
}
