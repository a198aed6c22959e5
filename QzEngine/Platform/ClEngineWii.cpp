/*
 * Runs the console's part of the engine's start-up, respawn and per-frame input and output, and
 * creates the one engine object. QzStartEngine publishes that object and then initializes it; the
 * overrides forward to the graphics, input, audio and file systems in a fixed order.
 */
#include "QzEngine/Platform/ClEngineWii.h"

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzEngine/Graphics/Effects/ClGaussianBlur.h"
#include "QzEngine/Graphics/Light/ClDynamicLightRendererWii.h"
#include "QzEngine/Graphics/Shader/ClRenderFuncWii.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"
#include "QzEngine/Graphics/World/ClWorldPlant.h"
#include "QzEngine/Platform/ClPlatform_WII.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/File/ClFile.h"

void ClEngineWii::initializePlatform()
{
    ClFog::initialize();
    ClShaderSystem::Initialize();
    ClShaderConfigWii::Initialize();
    ClRenderFuncWii::Initialize();
    ClWorldPlant::initialize();
    ClUcodeInterfaceWii::Initialize();
    ClGaussianBlur::initialize();
    ClRuvoFigureWii::initialize();
    ClPlatform_WII::initialize();
}

void ClEngineWii::initializeBeforeLoadPlatform()
{
    ClDynamicLightRendererWii::initialize();
    ClTransformGraphManager::instance().reset();
}

void ClEngineWii::resetForRespawnPlatform()
{
    ClTransformGraphManager::instance().reset();
}

void ClEngineWii::tickIO()
{
    // Can block for as long as the HOME-button menu is open, so the clock is read only after it
    // returns.
    ClPlatform_WII::tick();
    QzControllerManagement::tick(ClClock::getMissionDeltaSec(), ClClock::getDeltaSec());
    QzPlayerManagement::tick(ClClock::getMissionDeltaSec(), ClClock::getDeltaSec());
    ClAudio::tick();
    ClFile::tick();
    // Blocks too when it finds a disc error, until the drive is idle again.
    ClPlatform_WII::trapIO();
}

ClEngine* QzStartEngine(const ClEngineInitParameters& parameters)
{
    // Constructed on the first call and alive until the program exits, so the returned pointer
    // stays valid.
    static ClEngineWii sEngine;
    // Set before initialize, so code that runs during start-up can already reach the engine
    // through it.
    ClEngine::smpEngine = &sEngine;
    sEngine.initialize(parameters);
    return &sEngine;
}
