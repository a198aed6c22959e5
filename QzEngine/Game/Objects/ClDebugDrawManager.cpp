/*
 * Records each reset and draw call by name and draws nothing itself.
 */
#include "QzEngine/Game/Objects/ClDebugDrawManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClDebugDrawManager::reset()
{
    QzCallLog::record("ClDebugDrawManager::reset");
}

void ClDebugDrawManager::draw()
{
    QzCallLog::record("ClDebugDrawManager::draw");
}
