/*
 * Records that it was called, by name, in the call log.
 */
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameScript/QzScriptWrappers.h"

void QzRegParticleWrappers()
{
    QzCallLog::record("QzRegParticleWrappers");
}
