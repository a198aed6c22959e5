#include "QzEngine/Graphics/Effects/ClTeamAttack.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClTeamAttack::initialize()
{
    QzCallLog::record("ClTeamAttack::initialize");
}

void ClTeamAttack::tick(const ClCamera*, float)
{
    QzCallLog::record("ClTeamAttack::tick");
}
