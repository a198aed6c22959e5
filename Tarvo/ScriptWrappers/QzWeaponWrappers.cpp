#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

void QzRegWeaponWrappers()
{
    QzCallLog::record("QzRegWeaponWrappers");
}
