#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

void QzRegTriggerWrappers()
{
    QzCallLog::record("QzRegTriggerWrappers");
}
