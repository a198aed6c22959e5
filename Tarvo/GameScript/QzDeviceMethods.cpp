/*
 * Writes its own name to the call log whenever it runs.
 */
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameScript/QzScriptWrappers.h"

void QzRegDeviceMethods()
{
    QzCallLog::record("QzRegDeviceMethods");
}
