#include "QzEngine/EnginePlayer/QzPlayerManagement.h"

#include "QzMachine/Dev/QzCallLog.h"

void QzPlayerManagement::tick(float, float)
{
    QzCallLog::record("QzPlayerManagement::tick");
}

unsigned int QzPlayerManagement::getMaxPlayers()
{
    QzCallLog::record("QzPlayerManagement::getMaxPlayers");
    return 0;
}

ClPlayer* QzPlayerManagement::findPlayer(unsigned int)
{
    QzCallLog::record("QzPlayerManagement::findPlayer");
    return nullptr;
}
