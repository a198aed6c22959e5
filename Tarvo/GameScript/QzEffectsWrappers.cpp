/*
 * Leaves a call-log record of its name each time it runs.
 */
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameScript/QzScriptWrappers.h"

void QzRegEffectsWrappers()
{
    QzCallLog::record("QzRegEffectsWrappers");
}
