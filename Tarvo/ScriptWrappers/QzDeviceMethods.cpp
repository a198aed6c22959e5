#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

void QzRegDeviceMethods()
{
    QzCallLog::record("QzRegDeviceMethods");
}
