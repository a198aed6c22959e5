#include "Tarvo/GameObjs/ClProjectileManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClProjectileManager::initialize()
{
    QzCallLog::record("ClProjectileManager::initialize");
}

void ClProjectileManager::tick(float)
{
    QzCallLog::record("ClProjectileManager::tick");
}
