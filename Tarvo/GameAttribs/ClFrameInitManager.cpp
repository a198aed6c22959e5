#include "Tarvo/GameAttribs/ClFrameInitManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClFrameInitManager::process(float)
{
    QzCallLog::record("ClFrameInitManager::process");
}

void ClFrameInitManager::reset()
{
    QzCallLog::record("ClFrameInitManager::reset");
}
