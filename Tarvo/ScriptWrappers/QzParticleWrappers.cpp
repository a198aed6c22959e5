#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

void QzRegParticleWrappers()
{
    QzCallLog::record("QzRegParticleWrappers");
}
