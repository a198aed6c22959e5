/*
 * Takes the engine through its life: one set-up for the whole run, a stage on either side of a
 * load, the frame tick and the shutdown. The larger stages mix static calls into the subsystems
 * with a platform hook that the derived engine fills in. Waits for the disc do not go through the
 * frame tick; the file layer calls tickLoadIO instead. The HUD can also be driven by the console's
 * callback, so its tick and draw sit together in one function.
 */
#include "QzEngine/ClEngine.h"

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/FMV/InFmvSource.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Graphics/Effects/ClContrast.h"
#include "QzEngine/Graphics/Effects/ClCrossDissolve.h"
#include "QzEngine/Graphics/Effects/ClFullScreenShimmer.h"
#include "QzEngine/Graphics/Effects/ClHeatHaze.h"
#include "QzEngine/Graphics/Effects/ClLightBloom.h"
#include "QzEngine/Graphics/Effects/ClLightning.h"
#include "QzEngine/Graphics/Effects/ClMagicalAttackTrail.h"
#include "QzEngine/Graphics/Effects/ClMotionBlur.h"
#include "QzEngine/Graphics/Effects/ClScreenBlur.h"
#include "QzEngine/Graphics/Effects/ClSoftFocus.h"
#include "QzEngine/Graphics/Effects/ClTint.h"
#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Light/ClLightGlow.h"
#include "QzEngine/Graphics/Light/ClRimLight.h"
#include "QzEngine/Graphics/World/ClWorldGrassInstance.h"
#include "QzEngine/Graphics/World/ClWorldHud.h"
#include "QzEngine/Graphics/World/ClWorldPlant.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClDraw2D.h"
#include "QzMachine/File/ClFile.h"

ClEngine* ClEngine::smpEngine = nullptr;
ClFunctionListener<float> ClEngine::smConsoleDrawHudCallback(&ClEngine::drawHudCallback);

void ClEngine::tickLoadIO()
{
    // The machine's tick does not depend on smpEngine, so it still runs when no engine is set.
    ClMachine::tickIO();
    if (smpEngine)
    {
        smpEngine->tickIO();
    }
}

void ClEngine::initialize(const ClEngineInitParameters& parameters)
{
    ClAudio::initialize();
    initializePlatform();
    ClScript::initialize();
    ClCrossDissolve::initialize();
    ClSoftFocus::initialize();
    ClLightBloom::initialize();
    ClWorldHud::initialize();
    QzStringRegistry::initialize(parameters.mStringCollectionCount);
    ClContrast::initialize();
    ClHeatHaze::initialize();
    QzControllerManagement::initialize();
    QzPlayerManagement::initialize(parameters.mPlayerCount);
    // Both HUD managers are set up, but only eManager1 is enabled here; terminate takes the two
    // down in the opposite order.
    QzHudManagement::initialize(QzHudManagement::eManager1);
    QzHudManagement::initialize(QzHudManagement::eManager0);
    QzHudManagement::enable(QzHudManagement::eManager1);
    // The console is given the listener's address, so the listener has to outlive the console's
    // use of it; being static, it does.
    ClConsole::setHudDrawCallback(&smConsoleDrawHudCallback);
    InFmvSource::staticInitialize();
    ClPersistentStore::initializeAll();
    ClMotionBlur::initialize();
    // Every wait for a disc load keeps the engine's I/O ticking.
    ClFile::setLoadTick(tickLoadIO);
}

void ClEngine::resetDisplay()
{
    ClDisplay::reset();
    // ClDraw2D is set up anew after the display reset, not before it.
    ClDraw2D::initialize();
}

void ClEngine::initializeBeforeLoad(bool)
{
    ClDynamicLightManager::initialize();
    ClWeaponTrail::initialize();
    ClMagicalAttackTrail::initialize();
    ClLightGlow::initialize();
    ClFullScreenShimmer::initialize();
    ClLightning::initialize();
    ClWorldPlant::initialize();
    ClRimLight::initialize();
    initializeBeforeLoadPlatform();
    ClTint::initialize();
    ClScreenBlur::initialize();
}

void ClEngine::resetForRespawn()
{
    resetForRespawnPlatform();
}

void ClEngine::initializeAfterLoad(bool flag, bool disableCinematics)
{
    // ClRudi gets one of its two set-ups either way, and gets it before the scripts' postRegInit;
    // flag reaches it only with cinematics on.
    if (!disableCinematics)
    {
        ClRudi::initialize(flag);
    }
    else
    {
        ClRudi::initializeDisabled();
    }
    ClScript::postRegInit(false);
    initializeAfterLoadPlatform();
}

void ClEngine::terminate()
{
    ClHeatHaze::terminate();
    ClContrast::terminate();
    InFmvSource::staticTerminate();
    ClAudio::terminate();
    QzHudManagement::terminate(QzHudManagement::eManager0);
    QzHudManagement::terminate(QzHudManagement::eManager1);
    // The platform stage ends last, so the subsystems above are shut down before the platform hook
    // runs.
    terminatePlatform();
}

void ClEngine::tick(float dt)
{
    ClDynamicLightManager::tick(dt);
    tickPlatform(dt);
    // The same hook that tickLoadIO calls during a load, so I/O advances both in frames and in
    // waits.
    tickIO();
    ClSightManager::tick(dt);
    ClWorldGrassInstance::tick(dt);
}

void ClEngine::drawHudCallback(const float& dt)
{
    // Both arguments of the HUD tick get the same dt; ticking first lets the draw show the state
    // just reached.
    QzHudManagement::tick(dt, dt);
    QzHudManagement::draw();
}
