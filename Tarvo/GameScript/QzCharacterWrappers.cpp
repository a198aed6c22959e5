/*
 * Adds a call-log entry carrying its own name on every call.
 */
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameScript/QzScriptWrappers.h"

void QzRegCharacterWrappers()
{
    QzCallLog::record("QzRegCharacterWrappers");
}
