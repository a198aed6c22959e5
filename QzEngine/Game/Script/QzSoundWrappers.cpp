/*
 * Records the sound registration call and binds no natives itself.
 */
#include "QzEngine/Game/Script/QzEngineWrappers.h"
#include "QzMachine/Dev/QzCallLog.h"

void QzRegSoundWrappers()
{
    QzCallLog::record("QzRegSoundWrappers");
}
