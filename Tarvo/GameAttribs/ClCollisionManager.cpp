#include "Tarvo/GameAttribs/ClCollisionManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClCollisionManager::initializePool(int)
{
    QzCallLog::record("ClCollisionManager::initializePool");
}

void ClCollisionManager::reset()
{
    QzCallLog::record("ClCollisionManager::reset");
}

void ClCollisionManager::process()
{
    QzCallLog::record("ClCollisionManager::process");
}

void ClCollisionManager::initAll()
{
    QzCallLog::record("ClCollisionManager::initAll");
}
