/*
 * Records that initialize was called and does nothing else.
 */
#include "Tarvo/AI/ClFleeManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClFleeManager::initialize()
{
    QzCallLog::record("ClFleeManager::initialize");
}
