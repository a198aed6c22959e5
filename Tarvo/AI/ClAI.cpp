#include "Tarvo/AI/ClAI.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClAI::initialize()
{
    QzCallLog::record("ClAI::initialize");
}

bool ClAI::calcTargetPos(ClCharacterObj*, SYMBOL, ClVector3d&, const ClAttributeObj**, bool*)
{
    return false;
}
