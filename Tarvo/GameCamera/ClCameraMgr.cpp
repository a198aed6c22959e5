#include "Tarvo/GameCamera/ClCameraMgr.h"

#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Graphics/ClDisplay.h"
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
    // Stacks and listeners live in the level's memory.
    ClGameCamera* camera = getGameCamera();
    camera->initialize();
    camera->mCamera.initViewport(ClDisplay::smWidthInt, ClDisplay::smHeightInt, 0, 0, ClViewport::eCamera);
    sStackChangeListeners.clear();
}

void ClCameraMgr::tick(float dt)
{
    QzCallLog::record("ClCameraMgr::tick");
    getGameCamera()->tick(dt);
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
