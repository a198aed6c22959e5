#include "QzEngine/Game/ScriptWrappers/QzEngineWrappers.h"
#include "QzMachine/Dev/QzCallLog.h"

void QzRegSoundWrappers()
{
    QzCallLog::record("QzRegSoundWrappers");
}
