/*
 * Sends its own name to the call log when it runs.
 */
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameScript/QzScriptWrappers.h"

void QzRegWeaponWrappers()
{
    QzCallLog::record("QzRegWeaponWrappers");
}
