#include "Tarvo/GameObjs/Prop/ClWorldPropManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClWorldPropManager::initialize()
{
    QzCallLog::record("ClWorldPropManager::initialize");
}

void ClWorldPropManager::reset()
{
    QzCallLog::record("ClWorldPropManager::reset");
}

void ClWorldPropManager::tick(float)
{
    QzCallLog::record("ClWorldPropManager::tick");
}
