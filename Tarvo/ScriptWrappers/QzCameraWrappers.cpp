#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

void QzRegCameraWrappers()
{
    QzCallLog::record("QzRegCameraWrappers");
}
