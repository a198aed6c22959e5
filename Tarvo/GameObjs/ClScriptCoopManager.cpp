/*
 * Records the reset call; there is no state here to clear.
 */
#include "Tarvo/GameObjs/ClScriptCoopManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClScriptCoopManager::reset()
{
    QzCallLog::record("ClScriptCoopManager::reset");
}
