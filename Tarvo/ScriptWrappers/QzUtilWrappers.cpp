#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

void QzRegUtilWrappers()
{
    QzCallLog::record("QzRegUtilWrappers");
}
