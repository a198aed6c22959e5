/*
 * Plays the cinematic of one level, outside the normal level loop. enter runs the Initialize mode
 * once in place and then loads the level that the RUDI setting names; tick advances and draws it
 * frame by frame and does not end the mode by itself. The state lives in file-level variables, not
 * in the object: sbLoaded chooses between the cinematic and a black screen, and sbPaused turns the
 * time step into zero while drawing goes on.
 */
#include "Tarvo/Mode/ClGameModeRudiViewer.h"

#include <new>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/ClEngine.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Physics/ClSimulationManager.h"
#include "QzEngine/Graphics/Decal/ClDecal.h"
#include "QzEngine/Graphics/Effects/ClHeatHaze.h"
#include "QzEngine/Graphics/Effects/ClPortalRipple.h"
#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleTickManager.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzEngine/Graphics/Particle/ClPfxPatternPool.h"
#include "QzEngine/Graphics/Sky/ClRain.h"
#include "QzEngine/Graphics/World/ClCameraList.h"
#include "Tarvo/AI/ClTarget.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClDebugDrawManager.h"
#include "Tarvo/GameAttribs/ClPhysicsManager.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropManager.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/World/ClNodeObjectList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClScreenShot.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameRudi/ClCinematicObj.h"
#include "Tarvo/Level/ClLevel.h"
#include "Tarvo/Mode/QzModeFactory.h"

namespace
{
const ClGameMode::eMode scaDependencies[] = {ClGameMode::INITIALIZE};
constexpr float scCappedDelta = 1.0f / 30.0f;
constexpr int scPoolSize = 160;
constexpr int scSmallPoolSize = 80;
// Initialize reports finished at once; a bound keeps a faulty one from hanging the viewer.
constexpr int scInitializeTickLimit = 10000;

// enter replaces this with the pointer it gets from the configuration; the text is not copied.
const char* spBrxName = "test";
bool sInitialized = false;
bool sbPaused = false;
bool sbLoaded = false;

// Does the work of a level start by hand, in a fixed order: engine and pools first, then the
// level, then the objects, widgets and camera that need its data, and the memory lock after the
// last allocation made here. On false, sbLoaded stays false and tick shows only black.
bool QzLoadCinematic()
{
    ClFile::reset();
    ClShaderSystem::Reset();
    ClEngine::smpEngine->initializeBeforeLoad(true);
    ClConsole::enable(1);
    ClObjRepository::reset();
    ClCameraMgr::reset();
    ClParticleManager::initialize();
    ClPfxPatternPool::initialize(scPoolSize);
    ClSimulationManager::initialize();
    ClTarget::initializePools();
    ClTickManager::smManager.initializePool(scPoolSize);
    ClParticleTickManager::initializePool(scPoolSize);
    ClDrawManager::smManager.initializePool(scPoolSize);
    ClCollisionManager::smManager.initializePool(scSmallPoolSize);
    ClPhysicsManager::smManager.initializePool(scSmallPoolSize);
    ClMemory::setFrame(0);
    // Everything below reads the loaded level, so a failed load has to leave here.
    if (!ClLevel::load(spBrxName, true))
    {
        ClDevConsole::printf("Cinematic viewer: {rERROR}: the level {g%s} did not load\n", spBrxName);
        return false;
    }
    // One cinematic object per "Cinematic" collection of the level; the last plays.
    ClCinematicObj* cinematic = nullptr;
    const SYMBOL type = QzMakeSymbol("Cinematic");
    // Collections of another type and failed allocations both give null memory and are passed
    // over. If two of five collections are cinematics, two objects are built and the pointer ends
    // on the second.
    for (unsigned int i = 0; i < QzAssetRepository::getAssetCollectionCount(); ++i)
    {
        const SYMBOL name = QzAssetRepository::getAssetCollectionName(i);
        const ClAssetCollection* collection = QzAssetRepository::getAssetCollection(name);
        void* memory =
            collection && collection->getType() == type ? ClMemory::allocate(sizeof(ClCinematicObj), 16) : nullptr;
        if (memory)
        {
            // Built in place in memory from ClMemory, so a plain delete must not be used on it.
            cinematic = new (memory) ClCinematicObj();
            cinematic->setAssetCollection(name);
        }
    }
    ClCameraList::initialize();
    ClRain::initialize();
    ClWeaponTrail::initialize();
    ClCollisionManager::smManager.initAll();
    ClEngine::smpEngine->initializeAfterLoad(true, false);
    // The widget has to exist before the next line can activate it by name.
    ClGameHudElementFactory::instance().generateWidgets("LetterBoxWidget:letterbox");
    QzHudManagement::activateElementSubtree(ClHashedString("letterbox"), QzHudManagement::PRIORITY_OVERLAY);
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    // Without a game camera, sector 0 is prepared.
    ClWorld::preDraw(camera ? camera->mSectorIndex : 0);
    ClWorldPropManager::initialize();
    ClLevel::stabilize();
    ClMemory::lock();
    if (camera)
    {
        camera->activateForRudi();
    }
    if (cinematic)
    {
        cinematic->cinematicPlayInViewer();
    }
    // Without video capture the cinematic starts held: sbPaused stops the time step, while ClRudi
    // and the audio are paused by calls of their own. With capture on it runs from the first
    // frame.
    if (!ClScreenShot::msVidCapEnabled)
    {
        sbPaused = true;
        ClRudi::pause();
        ClAudio::masterPause(true);
    }
    return true;
}

// One frame of the cinematic and the world it plays in; the level's own
// scheduler and script stay out of it.
void tickCinematic(float dt)
{
    // The first half of the frame moves things and the second half draws them, so the picture
    // shows the state reached in this frame.
    ClTickManager::smManager.process(dt);
    ClParticleTickManager::process(dt);
    ClCollisionManager::smManager.process();
    // ClRudi counts in milliseconds: a step of 0.02 seconds is passed as 20.
    ClRudi::tick(1000.0f * dt);
    ClCameraMgr::tick(dt);
    ClDecal::tick(dt);
    // The second step is real time, which the viewer's pause does not set to zero.
    QzHudManagement::tick(dt, ClClock::getPhysicalDeltaSec());
    ClWorld::tick(dt);
    ClWorldPropManager::tick(dt);
    // Taken after ClCameraMgr::tick, so rain, culling and drawing all work from this frame's
    // camera.
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    const ClCamera* view = &camera->mCamera;
    if (ClWorld::isRain() || ClWorld::isSnow())
    {
        ClRain::tick(dt, view);
    }
    ClParticleManager::tick(dt);
    ClSimulationManager::tick(dt);
    ClPfxMachine::resetInstrumentation();
    ClPfxMachine::resetPatternQueues();

    unsigned char red = 0, green = 0, blue = 0;
    ClWorld::getClearColor(red, green, blue);
    // Depth is cleared to the value of the camera's own far plane, so the clear follows the camera
    // if that distance changes.
    ClDisplay::clearScreen(red, green, blue, view->getZBufferValue(view->mFarPlane),
                           view->getZBufferValueForFog(view->mFarPlane));
    ClHeatHaze::tick(dt);
    ClPortalRipple::tick(dt);
    // The world, objects, sky, debug shapes and clouds have to be drawn between BeginFrame and
    // EndFrame, after the camera has set fog and viewport.
    ClShaderSystem::BeginFrame();
    camera->setFogState();
    camera->debugDraw(dt);
    camera->initViewport(ClDisplay::smWidthInt, ClDisplay::smHeightInt, 0, 0, ClGameCamera::VIEWPORT_TYPE_FULL);
    const int sector = camera->mSectorIndex;
    ClShaderSystem::SetCamera(*view, true);
    ClWeaponTrail::tick(view, dt);
    ClCameraList::reset();
    ClWorld::preDraw(sector);
    ClWorld::draw(sector, view, false);
    // The draw manager's objects are processed against this pointer, so it must be set before
    // process runs.
    ClDrawManager::smpCurCamera = view;
    ClDrawManager::smManager.process();
    if (ClWorld::isSkyBoxSet())
    {
        ClWorld::drawSkyBox();
    }
    ClDebugDrawManager::smManager.process(*view);
    ClWorld::drawClouds();
    ClShaderSystem::EndFrame();
    ClHeatHaze::cycle();
    // The HUD and ClRudi's own display come last and so lie over the finished scene.
    QzHudManagement::draw();
    ClRudi::drawUI();
}
} // namespace

void ClGameModeRudiViewer::getDependencies(const eMode*& modes, unsigned int& count)
{
    modes = scaDependencies;
    count = 1;
}

// Gives the step for the cinematic: zero while paused, otherwise the game's step, limited if
// CAP_30FPS is set and not zero. With the cap on, a slow frame of 0.05 seconds counts as about
// 0.033, so the cinematic falls behind real time instead of jumping; 0.02 passes unchanged.
float ClGameModeRudiViewer::getCinematicDelta(float gameDelta)
{
    if (sbPaused)
    {
        return 0.0f;
    }
    const int* cap = static_cast<const int*>(ClDevConfiguration::get("CAP_30FPS"));
    return cap && *cap != 0 && gameDelta > scCappedDelta ? scCappedDelta : gameDelta;
}

bool ClGameModeRudiViewer::isInitialized()
{
    return sInitialized;
}

bool ClGameModeRudiViewer::isPaused()
{
    return sbPaused;
}

void ClGameModeRudiViewer::setPaused(bool paused)
{
    sbPaused = paused;
    // Sound does not follow the cinematic's time step, so it has to be paused separately.
    ClAudio::masterPause(paused);
}

// Puts the file-level state back to its starting values. As sInitialized is cleared too, the next
// enter runs Initialize again.
void ClGameModeRudiViewer::hostReset()
{
    spBrxName = "test";
    sInitialized = false;
    sbPaused = false;
    sbLoaded = false;
}

void ClGameModeRudiViewer::enter()
{
    if (!sInitialized)
    {
        // The game's one-time set-up runs in place; it does not become the mode.
        if (ClGameMode* initialize = QzModeFactory::getGameMode(INITIALIZE))
        {
            initialize->enter();
            // The loop has no body because the condition does the work. If the first tick returns
            // true, it ends at once; otherwise it goes on for at most 10000 ticks, and exit
            // follows in either case.
            for (int i = 0; i < scInitializeTickLimit && !initialize->tick(); ++i)
            {
            }
            initialize->exit();
        }
        sInitialized = true;
    }
    if (const char* rudi = static_cast<const char*>(ClDevConfiguration::get("RUDI")))
    {
        spBrxName = rudi;
        ClNodeObjectList::initialize();
        sbLoaded = QzLoadCinematic();
        // Loading turned the console on, so it is turned off whether or not the load succeeded.
        ClConsole::disable();
    }
    else
    {
        ClConsole::disable();
        // With nothing to play, the development console is opened so that the message can be seen.
        ClDevConsole::setVisible(true);
        ClDevConsole::printf("{rERROR}: No Rudi File specified\n");
    }
}

bool ClGameModeRudiViewer::tick()
{
    if (beginViewerFrame())
    {
        const float dt = getCinematicDelta(ClClock::getDeltaSec());
        if (sbLoaded)
        {
            tickCinematic(dt);
        }
        else
        {
            ClDisplay::clearScreen(0, 0, 0, 0xffffff, 0);
        }
    }
    // Called even when beginViewerFrame returned false and nothing was drawn.
    endViewerFrame();
    // Keeps the viewer running; a finished cinematic does not end the mode.
    return false;
}
