/*
 * Puts its own name in the call log when it is called.
 */
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameScript/QzScriptWrappers.h"

void QzRegHudWrappers()
{
    QzCallLog::record("QzRegHudWrappers");
}
