#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

void QzRegEffectsWrappers()
{
    QzCallLog::record("QzRegEffectsWrappers");
}
