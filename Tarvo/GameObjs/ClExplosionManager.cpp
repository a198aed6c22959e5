#include "Tarvo/GameObjs/ClExplosionManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClExplosionManager::initialize()
{
    QzCallLog::record("ClExplosionManager::initialize");
}

void ClExplosionManager::tick(float)
{
    QzCallLog::record("ClExplosionManager::tick");
}
