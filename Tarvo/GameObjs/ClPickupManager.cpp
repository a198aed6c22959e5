#include "Tarvo/GameObjs/ClPickupManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClPickupManager::initialize()
{
    QzCallLog::record("ClPickupManager::initialize");
}

void ClPickupManager::tick(float)
{
    QzCallLog::record("ClPickupManager::tick");
}
