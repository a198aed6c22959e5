/*
 * Notes each call to it in the call log, by name.
 */
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameScript/QzScriptWrappers.h"

void QzRegLogicWrappers()
{
    QzCallLog::record("QzRegLogicWrappers");
}
