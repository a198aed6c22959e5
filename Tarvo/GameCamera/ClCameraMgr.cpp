#include "Tarvo/GameCamera/ClCameraMgr.h"

#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameCamera/ClGameCamera.h"

namespace
{
ClListenerList<void> sStackChangeListeners;
}

void ClCameraMgr::initialize()
{
    QzCallLog::record("ClCameraMgr::initialize");
}

void ClCameraMgr::reset()
{
    QzCallLog::record("ClCameraMgr::reset");
    // Listeners live in the level's memory.
    sStackChangeListeners.clear();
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

void ClCameraMgr::addStackChangeListener(ClListener<void>& listener)
{
    sStackChangeListeners.add(&listener);
}

void ClCameraMgr::removeStackChangeListener(ClListener<void>& listener)
{
    sStackChangeListeners.remove(&listener);
}

void ClCameraMgr::notifyStackChange()
{
    sStackChangeListeners.notify();
}
