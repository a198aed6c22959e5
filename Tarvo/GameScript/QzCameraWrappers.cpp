/*
 * Records one entry in the call log under its own name.
 */
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameScript/QzScriptWrappers.h"

void QzRegCameraWrappers()
{
    QzCallLog::record("QzRegCameraWrappers");
}
