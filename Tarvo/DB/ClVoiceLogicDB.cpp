#include "Tarvo/DB/ClVoiceLogicDB.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClVoiceLogicDB::postLoad()
{
    QzCallLog::record("ClVoiceLogicDB::postLoad");
}
