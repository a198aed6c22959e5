#include "QzEngine/Game/Objects/ClSightManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClSightManager::setState(int, bool)
{
    QzCallLog::record("ClSightManager::setState");
}
