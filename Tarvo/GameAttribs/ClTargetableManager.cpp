#include "Tarvo/GameAttribs/ClTargetableManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClTargetableManager::process(float)
{
    QzCallLog::record("ClTargetableManager::process");
}

void ClTargetableManager::reset()
{
    QzCallLog::record("ClTargetableManager::reset");
}
