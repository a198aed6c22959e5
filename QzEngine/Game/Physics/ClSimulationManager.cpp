#include "QzEngine/Game/Physics/ClSimulationManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClSimulationManager::initialize()
{
    QzCallLog::record("ClSimulationManager::initialize");
}

void ClSimulationManager::tick(float)
{
    QzCallLog::record("ClSimulationManager::tick");
}
