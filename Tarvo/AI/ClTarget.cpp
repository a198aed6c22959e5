#include "Tarvo/AI/ClTarget.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClTarget::initializePools()
{
    QzCallLog::record("ClTarget::initializePools");
}
