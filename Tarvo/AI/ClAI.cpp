#include "Tarvo/AI/ClAI.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClAI::initialize()
{
    QzCallLog::record("ClAI::initialize");
}
