/*
 * Logs each call to it as one named call-log record.
 */
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameScript/QzScriptWrappers.h"

void QzRegTriggerWrappers()
{
    QzCallLog::record("QzRegTriggerWrappers");
}
