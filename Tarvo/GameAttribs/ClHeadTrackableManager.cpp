#include "Tarvo/GameAttribs/ClHeadTrackableManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClHeadTrackableManager::processQueues()
{
    QzCallLog::record("ClHeadTrackableManager::processQueues");
}

void ClHeadTrackableManager::reset()
{
    QzCallLog::record("ClHeadTrackableManager::reset");
}
