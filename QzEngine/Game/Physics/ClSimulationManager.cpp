#include "QzEngine/Game/Physics/ClSimulationManager.h"

#include <algorithm>
#include <iterator>

#include "QzEngine/Game/Physics/ClSimulationBase.h"

#include "QzEngine/Game/Physics/ClConstraintManager.h"
#include "QzEngine/Game/Physics/ClControlPoint.h"
#include "QzEngine/Game/Physics/ClForceManager.h"
#include "QzMachine/Dev/QzCallLog.h"

ClSimulationBase* ClSimulationManager::smpGenericSimulation = nullptr;
ClSimulationBase* ClSimulationManager::smapCharacterSimulations[scCharacterSimulationCount] = {};

void ClSimulationManager::initialize()
{
    QzCallLog::record("ClSimulationManager::initialize");
    // A simulation left active would keep points and constraints the rebuilt
    // pools hand out again.
    ClSimulationBase* slots[1 + scCharacterSimulationCount] = {smpGenericSimulation};
    std::copy(std::begin(smapCharacterSimulations), std::end(smapCharacterSimulations), slots + 1);
    for (ClSimulationBase* simulation : slots)
    {
        if (simulation != nullptr && simulation->isInitialized())
        {
            simulation->deactivate();
        }
    }
    ClConstraintManager::initialize();
    ClControlPointPool::initialize();
    ClForceManager::initialize();
    ClConstraintSphere::initialize();
}

void ClSimulationManager::tick(float)
{
    QzCallLog::record("ClSimulationManager::tick");
}

ClSimulationBase* ClSimulationManager::getSimulationById(int id)
{
    const int type = id >> 16;
    const int slot = id & 0xFFFF;
    if (id < 0)
    {
        return nullptr;
    }
    if (type == 0)
    {
        return slot == 0 ? smpGenericSimulation : nullptr;
    }
    if (type == 1 && slot < scCharacterSimulationCount)
    {
        return smapCharacterSimulations[slot];
    }
    return nullptr;
}

bool ClSimulationManager::setSimulationSlot(int id, ClSimulationBase* simulation)
{
    const int type = id >> 16;
    const int slot = id & 0xFFFF;
    if (id >= 0 && type == 0 && slot == 0)
    {
        smpGenericSimulation = simulation;
        return true;
    }
    if (type == 1 && slot < scCharacterSimulationCount)
    {
        smapCharacterSimulations[slot] = simulation;
        return true;
    }
    return false;
}
