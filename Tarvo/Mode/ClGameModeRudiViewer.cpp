#include "Tarvo/Mode/ClGameModeRudiViewer.h"

#include <new>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/ClEngine.h"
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
// Initialize reports finished at once; a bound keeps a faulty one from hanging the viewer.
constexpr int scInitializeTickLimit = 10000;

const char* spBrxName = "test";
bool sInitialized = false;
bool sbPaused = false;
bool sbLoaded = false;

bool QzLoadCinematic()
{
    ClFile::reset();
    ClShaderSystem::Reset();
    ClEngine::smpEngine->initializeBeforeLoad(true);
    ClConsole::enable(1);
    ClMemory::setFrame(0);
    if (!ClLevel::load(spBrxName, true))
    {
        ClDevConsole::printf("Cinematic viewer: {rERROR}: the level {g%s} did not load\n", spBrxName);
        return false;
    }
    // One cinematic object per "Cinematic" collection of the level; the last plays.
    ClCinematicObj* cinematic = nullptr;
    const SYMBOL type = QzMakeSymbol("Cinematic");
    for (unsigned int i = 0; i < QzAssetRepository::getAssetCollectionCount(); ++i)
    {
        const SYMBOL name = QzAssetRepository::getAssetCollectionName(i);
        const ClAssetCollection* collection = QzAssetRepository::getAssetCollection(name);
        void* memory =
            collection && collection->getType() == type ? ClMemory::allocate(sizeof(ClCinematicObj), 16) : nullptr;
        if (memory)
        {
            cinematic = new (memory) ClCinematicObj();
            cinematic->setAssetCollection(name);
        }
    }
    ClLevel::postLoad();
    ClMemory::lock();
    ClLevel::start();
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->activateForRudi();
    }
    if (cinematic)
    {
        cinematic->cinematicPlayInViewer();
    }
    if (!ClScreenShot::msVidCapEnabled)
    {
        sbPaused = true;
        ClRudi::pause();
        ClAudio::masterPause(true);
    }
    return true;
}
} // namespace

void ClGameModeRudiViewer::getDependencies(const eMode*& modes, unsigned int& count)
{
    modes = scaDependencies;
    count = 1;
}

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
    ClAudio::masterPause(paused);
}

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
        ClConsole::disable();
    }
    else
    {
        ClConsole::disable();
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
            ClRudi::tick(1000.0f * dt);
            ClLevel::tick(dt, dt);
            if (ClWorld::isVisible())
            {
                ClLevel::draw3d(dt);
            }
            ClLevel::draw2d(dt);
        }
        else
        {
            ClDisplay::clearScreen(0, 0, 0, 0xffffff, 0);
        }
    }
    endViewerFrame();
    return false;
}
