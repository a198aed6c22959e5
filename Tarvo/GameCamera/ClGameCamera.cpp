#include "Tarvo/GameCamera/ClGameCamera.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClGameCamera::initViewport(int, int, int, int, ViewportType)
{
    QzCallLog::record("ClGameCamera::initViewport");
}

void ClGameCamera::setFogState()
{
    QzCallLog::record("ClGameCamera::setFogState");
}

void ClGameCamera::debugDraw(float)
{
    QzCallLog::record("ClGameCamera::debugDraw");
}

void ClGameCamera::tick(float)
{
    QzCallLog::record("ClGameCamera::tick");
}
