#include "Tarvo/GameProfile/QzCheats.h"

#include "QzMachine/Dev/QzCallLog.h"

void QzCheats::initialize()
{
    QzCallLog::record("QzCheats::initialize");
}

void QzCheats::clearAll()
{
    QzCallLog::record("QzCheats::clearAll");
}

void QzCheats::enableLoadoutCheats(bool)
{
    QzCallLog::record("QzCheats::enableLoadoutCheats");
}

void QzCheats::tick(float, float)
{
    QzCallLog::record("QzCheats::tick");
}

bool QzCheats::isEnabled(eValue)
{
    QzCallLog::record("QzCheats::isEnabled");
    return false;
}
