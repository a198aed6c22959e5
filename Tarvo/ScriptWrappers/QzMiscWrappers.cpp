#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

void QzRegMiscWrappers()
{
    QzCallLog::record("QzRegMiscWrappers");
}
