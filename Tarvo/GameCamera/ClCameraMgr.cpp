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
    unsigned int mListGeneration;
    bool mbListening;
};

// Constant-initialised: components of static stacks register before main.
constinit ClCameraData sData = {};

// The listeners live with their components, most in level memory: when that
// memory goes the lists are dropped without walking them.
void dropListeners()
{
    sData.mControlListeners.mpFirst = nullptr;
    sData.mStackChangeListeners.mpFirst = nullptr;
    sData.mListGeneration = ClMemory::hostGetGeneration();
}

// Console memory cleared since the lists were last dropped took their listeners with it.
void checkListeners()
{
    if (sData.mListGeneration != ClMemory::hostGetGeneration())
    {
        dropListeners();
    }
}

// Only the first player's state reaches the camera components.
void QzForwardControlState(const ClControlState& state)
{
    const ClPlayer* player = state.getPlayer();
    if (player && player->getIndex() == 1)
    {
        checkListeners();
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
    dropListeners();
    initDevMenu();
    camera->reset();
    QzDebugCamera::reset();
}

void ClCameraMgr::unload()
{
    dropListeners();
    if (sData.mpCamera)
    {
        sData.mpCamera->reset();
    }
}

void ClCameraMgr::tick(float dt)
{
    QzCallLog::record("ClCameraMgr::tick");
    ClGameCamera* camera = getGameCamera();
    // A change made since the last tick is told after this one, even when this
    // tick's add phase took nothing in and cleared the flag.
    const bool changed = camera->mbStackChanged;
    camera->tick(dt);
    if (changed || camera->mbStackChanged)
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
    checkListeners();
    sData.mControlListeners.add(listener);
}

void ClCameraMgr::removeControlStateListener(ClListener<ClControlState>* listener)
{
    checkListeners();
    sData.mControlListeners.remove(listener);
}

void ClCameraMgr::addStackChangeListener(ClListener<void>* listener)
{
    checkListeners();
    sData.mStackChangeListeners.add(listener);
}

void ClCameraMgr::removeStackChangeListener(ClListener<void>* listener)
{
    checkListeners();
    sData.mStackChangeListeners.remove(listener);
}

void ClCameraMgr::notifyStackChange()
{
    checkListeners();
    sData.mStackChangeListeners.notify();
}

void ClCameraMgr::notifyOfSectorChange()
{
    getGameCamera()->mbSectorUpdated = 1;
}
