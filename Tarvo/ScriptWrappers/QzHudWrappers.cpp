#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

void QzRegHudWrappers()
{
    QzCallLog::record("QzRegHudWrappers");
}
