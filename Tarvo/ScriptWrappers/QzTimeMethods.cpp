#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

void QzRegTimeMethods()
{
    QzCallLog::record("QzRegTimeMethods");
}
