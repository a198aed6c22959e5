#include "Tarvo/GameCharacter/ClCharacterManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClCharacterManager::initialize(const ClConfigRecord*)
{
    QzCallLog::record("ClCharacterManager::initialize");
}

void ClCharacterManager::reset()
{
    QzCallLog::record("ClCharacterManager::reset");
}

void ClCharacterManager::tick(float)
{
    QzCallLog::record("ClCharacterManager::tick");
}
