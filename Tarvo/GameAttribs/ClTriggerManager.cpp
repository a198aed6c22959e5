#include "Tarvo/GameAttribs/ClTriggerManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClTriggerManager::process()
{
    QzCallLog::record("ClTriggerManager::process");
}

void ClTriggerManager::reset()
{
    QzCallLog::record("ClTriggerManager::reset");
}
