#include "QzEngine/EnginePlayer/QzPlayerObjectManagement.h"

#include "QzMachine/Dev/QzCallLog.h"

void QzPlayerObjectManagement::reset()
{
    QzCallLog::record("QzPlayerObjectManagement::reset");
}
