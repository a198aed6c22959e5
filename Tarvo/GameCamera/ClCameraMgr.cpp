#include "Tarvo/GameCamera/ClCameraMgr.h"

#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameCamera/ClGameCamera.h"

void ClCameraMgr::initialize()
{
    QzCallLog::record("ClCameraMgr::initialize");
}

void ClCameraMgr::reset()
{
    QzCallLog::record("ClCameraMgr::reset");
}

void ClCameraMgr::tick(float)
{
    QzCallLog::record("ClCameraMgr::tick");
}

ClGameCamera* ClCameraMgr::getGameCamera()
{
    static ClGameCamera sCamera;
    return &sCamera;
}
