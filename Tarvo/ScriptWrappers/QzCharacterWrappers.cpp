#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

void QzRegCharacterWrappers()
{
    QzCallLog::record("QzRegCharacterWrappers");
}
