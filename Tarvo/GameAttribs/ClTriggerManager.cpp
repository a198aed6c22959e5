#include "Tarvo/GameAttribs/ClTriggerManager.h"

#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzMachine/Dev/QzCallLog.h"

ClTriggerManager ClTriggerManager::smManager;

ClTriggerManager::ClTriggerManager() : ClAttributeManager(eAttribTrigger) {}

void ClTriggerManager::process()
{
    QzCallLog::record("ClTriggerManager::process");
    smManager.processQueues();
}
