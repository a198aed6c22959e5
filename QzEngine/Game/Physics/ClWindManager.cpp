#include "QzEngine/Game/Physics/ClWindManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClWindManager::initialize()
{
    QzCallLog::record("ClWindManager::initialize");
}
