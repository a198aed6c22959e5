#include "Tarvo/GameAttribs/ClPhysicsManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClPhysicsManager::initializePool(int)
{
    QzCallLog::record("ClPhysicsManager::initializePool");
}

void ClPhysicsManager::reset()
{
    QzCallLog::record("ClPhysicsManager::reset");
}

void ClPhysicsManager::process()
{
    QzCallLog::record("ClPhysicsManager::process");
}
