#include "Tarvo/GameCamera/ClCameraMgr.h"

#include <new>

#include "QzEngine/EngineHID/ClControlState.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameCamera/ClGameCamera.h"

namespace
{
struct ClCameraData
{
    ClGameCamera* mpCamera;
    unsigned int mGeneration;
    ClListenerList<ClControlState> mControlListeners;
    ClListenerList<void> mStackChangeListeners;
    bool mbListening;
};

// Constant-initialised: components of static stacks register before main.
constinit ClCameraData sData = {};

// Only the first player's state reaches the camera components.
void QzForwardControlState(const ClControlState& state)
{
    const ClPlayer* player = state.getPlayer();
    if (player && player->getIndex() == 1)
    {
        sData.mControlListeners.notify(state);
    }
}

ClFunctionListener<ClControlState> sCameraListener(QzForwardControlState);

// Where the camera lives when console memory refuses it (a harness without a heap).
alignas(16) unsigned char saFallback[sizeof(ClGameCamera)];

ClGameCamera* createCamera()
{
    void* memory = ClMemory::permanentAllocate(sizeof(ClGameCamera), 16);
    if (!memory)
    {
        ClDevConsole::printf("ClCameraMgr: {yWarning}: no permanent memory for the game camera\n");
        memory = saFallback;
    }
    return new (memory) ClGameCamera();
}
} // namespace

void ClCameraMgr::initialize()
{
    QzCallLog::record("ClCameraMgr::initialize");
    if (!sData.mbListening)
    {
        QzControllerManagement::addActiveControllerListener(sCameraListener);
        sData.mbListening = true;
    }
    // Console memory that was cleared took the camera with it.
    if (!sData.mpCamera || sData.mGeneration != ClMemory::hostGetGeneration())
    {
        sData.mpCamera = createCamera();
        sData.mGeneration = ClMemory::hostGetGeneration();
    }
    ClCamera::setActive(&sData.mpCamera->mCamera);
    QzDebugCamera::initialize();
}

void ClCameraMgr::reset()
{
    QzCallLog::record("ClCameraMgr::reset");
    ClGameCamera* camera = getGameCamera();
    camera->initialize(ClVector3d(0.0f, 0.0f, 0.0f), nullptr);
    camera->initViewport(ClDisplay::smWidthInt, ClDisplay::smHeightInt, 0, 0, ClGameCamera::VIEWPORT_TYPE_FULL);
    sData.mControlListeners.clear();
    sData.mStackChangeListeners.clear();
    initDevMenu();
    camera->reset();
    QzDebugCamera::reset();
}

void ClCameraMgr::unload()
{
    sData.mControlListeners.clear();
    sData.mStackChangeListeners.clear();
    if (sData.mpCamera)
    {
        sData.mpCamera->reset();
    }
}

void ClCameraMgr::tick(float dt)
{
    QzCallLog::record("ClCameraMgr::tick");
    ClGameCamera* camera = getGameCamera();
    camera->tick(dt);
    if (camera->mbStackChanged)
    {
        notifyStackChange();
    }
    QzDebugCamera::tick(dt);
}

ClGameCamera* ClCameraMgr::getGameCamera()
{
    if (!sData.mpCamera || sData.mGeneration != ClMemory::hostGetGeneration())
    {
        initialize();
    }
    return sData.mpCamera;
}

void ClCameraMgr::addControlStateListener(ClListener<ClControlState>* listener)
{
    sData.mControlListeners.add(listener);
}

void ClCameraMgr::removeControlStateListener(ClListener<ClControlState>* listener)
{
    sData.mControlListeners.remove(listener);
}

void ClCameraMgr::addStackChangeListener(ClListener<void>* listener)
{
    sData.mStackChangeListeners.add(listener);
}

void ClCameraMgr::removeStackChangeListener(ClListener<void>* listener)
{
    sData.mStackChangeListeners.remove(listener);
}

void ClCameraMgr::notifyStackChange()
{
    sData.mStackChangeListeners.notify();
}

void ClCameraMgr::notifyOfSectorChange()
{
    getGameCamera()->mbSectorUpdated = 1;
}
