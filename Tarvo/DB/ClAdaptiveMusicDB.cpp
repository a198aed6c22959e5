#include "Tarvo/DB/ClAdaptiveMusicDB.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClAdaptiveMusicDB::flushThreats()
{
    QzCallLog::record("ClAdaptiveMusicDB::flushThreats");
}

void ClAdaptiveMusicDB::setLevel(const char*)
{
    QzCallLog::record("ClAdaptiveMusicDB::setLevel");
}
