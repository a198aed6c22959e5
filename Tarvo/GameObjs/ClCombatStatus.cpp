#include "Tarvo/GameObjs/ClCombatStatus.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClCombatStatus::initialize()
{
    QzCallLog::record("ClCombatStatus::initialize");
}
