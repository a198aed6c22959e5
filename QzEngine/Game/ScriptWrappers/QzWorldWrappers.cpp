#include "QzEngine/Game/ScriptWrappers/QzEngineWrappers.h"
#include "QzMachine/Dev/QzCallLog.h"

void QzRegWorldWrappers()
{
    QzCallLog::record("QzRegWorldWrappers");
}
