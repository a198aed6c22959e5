/*
 * Makes one call-log record, under its own name, per call.
 */
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameScript/QzScriptWrappers.h"

void QzRegMiscWrappers()
{
    QzCallLog::record("QzRegMiscWrappers");
}
