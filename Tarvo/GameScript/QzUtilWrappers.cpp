/*
 * Marks its own call by name in the shared call log.
 */
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameScript/QzScriptWrappers.h"

void QzRegUtilWrappers()
{
    QzCallLog::record("QzRegUtilWrappers");
}
