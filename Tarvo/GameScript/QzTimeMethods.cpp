/*
 * Enters its own name in the call log on each call.
 */
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameScript/QzScriptWrappers.h"

void QzRegTimeMethods()
{
    QzCallLog::record("QzRegTimeMethods");
}
