// The capture game against the level it runs in, in one run: a frame of the
// sample world's first room with the HUD idle, and the same frame with the
// capture page in play and the brush down (a stamp, the spread over the
// canvas' 126 x 126 inner pixels, the target test and the three mask uploads,
// then the page drawn). Each reports its milliseconds a frame, the game also
// as a ratio to the plain frame; and each frame's GL work replayed alone (its
// plain-GL floor), so that the share the rasteriser sets shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "QzEngine/Graphics/Shader/ClRenderFuncWii.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"
#include "QzEngine/Graphics/World/ClCameraList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Wii/ClWii.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameUI2/ClSpriteCaptureWidget.h"
#include "support/DbWriter.h"

#include "../PlainGLFloor.h"
#include "../SampleWorldRoom.h"

namespace
{
constexpr float scStep = 1.0f / 60.0f;

struct CaptureScene
{
    std::unique_ptr<TestDisc> mpDisc;
    ClCamera mCamera;
    ClSpriteCaptureWidget* mpGame = nullptr;

    void frame()
    {
        QzHudManagement::tick(scStep, scStep);
        GXHostClearFrame();
        ClShaderSystem::BeginFrame();
        ClShaderSystem::SetCamera(mCamera, true);
        ClCameraList::reset();
        ClWorld::draw(0, &mCamera, false);
        ClDrawManager::smpCurCamera = &mCamera;
        ClDrawManager::smManager.process();
        ClShaderSystem::EndFrame();
        QzHudManagement::draw();
        GXDrawDone();
    }
};

CaptureScene* captureScene()
{
    static std::unique_ptr<CaptureScene> sScene;
    if (sScene)
    {
        return sScene.get();
    }
    auto scene = std::make_unique<CaptureScene>();
    if (!QzLoadSampleWorldRoom(scene->mpDisc, 16) || !ClWii::initialize() || !GXHostHasContext())
    {
        return nullptr;
    }
    ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
    ClNodeObjectList::initialize();
    ClShaderSystem::hostReset();
    ClShaderSystem::Initialize();
    ClShaderConfigWii::Initialize();
    ClRenderFuncWii::Initialize();
    ClUcodeInterfaceWii::Initialize();
    ClDynamicLightManager::initialize();
    ClRuvoFigureWii::initialize();
    ClCameraList::initialize();
    ClTransformGraphManager::instance().reset();
    ClDrawManager::smManager.reset();
    ClDrawManager::smManager.initializePool(4);
    QzHudManagement::hostResetElements();
    QzHudDisplay::hostReset();
    // Targets nobody paints: the game stays in play.
    ClDB::unload(QzMakeSymbol("SpriteCaptureDB"));
    if (!loadDbImage("SpriteCaptureDB", writeCaptureRows({{"default", "SpritePic", 1.0e6f, captureTargets(11)}})))
    {
        return nullptr;
    }
    scene->mCamera.initViewport(640, 480, 0, 0, ClViewport::eCamera);
    scene->mCamera.setDrawContext(ClCamera::eDrawContextMain);
    scene->mCamera.projection(1.0f, 4.0f, 3.0f, 0.5f, 500.0f);
    scene->mCamera.lookAt(ClVector3d(0, -4, 1.5f), ClVector3d(0, 0, 1.5f));
    scene->mCamera.tick();
    scene->mpGame = new ClSpriteCaptureWidget();
    if (!scene->mpGame->hasMasks() ||
        !QzHudManagement::registerNamedElement(ClSpriteCaptureWidget::scType, scene->mpGame->getTopLayer(),
                                               QzHudManagement::eManager0))
    {
        return nullptr;
    }
    sScene = std::move(scene);
    return sScene.get();
}

double frameMs(CaptureScene& scene)
{
    const auto begin = std::chrono::steady_clock::now();
    scene.frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// Frames captured and replayed without the game's or the library's work:
// the median of a frame's GL work alone, in milliseconds.
double floorMs(CaptureScene& scene)
{
    return measurePlainGLFloor([&scene] { scene.frame(); }, 5).mPlainUs / 1000.0;
}

void BM_SpriteCaptureFrame(benchmark::State& state)
{
    CaptureScene* scene = captureScene();
    if (!scene)
    {
        state.SkipWithError("no console memory, GL context, world or capture masks");
        return;
    }
    double plain = 0.0, capture = 0.0, plainFloor = 0.0, captureFloor = 0.0;
    int plainN = 0, captureN = 0, floorN = 0;
    ClControlState down(0);
    down.updateValue(QzMakeSymbol("SPRITE_CAPTURE_PAINT"), true);
    down.updateValue(QzMakeSymbol("SPRITE_CAPTURE_X"), 1.0f);
    for (auto _ : state)
    {
        for (int i = 0; i < 30; ++i, ++plainN)
        {
            plain += frameMs(*scene);
        }
        plainFloor += floorMs(*scene);
        QzSetRandomSeed(5);
        ClSpriteCaptureWidget::startSpriteCaptureGame(nullptr);
        for (int i = 0; i < 400 && scene->mpGame->getGameState() != ClSpriteCaptureWidget::GAME_PLAY; ++i)
        {
            scene->frame();
        }
        if (scene->mpGame->getGameState() != ClSpriteCaptureWidget::GAME_PLAY)
        {
            state.SkipWithError("the game did not start");
            return;
        }
        scene->mpGame->tickInput(down);
        for (int i = 0; i < 30; ++i, ++captureN)
        {
            // Back and forth across the page.
            scene->mpGame->getBrushAnchor()->setParentXPos(float(i % 10) * 0.1f);
            capture += frameMs(*scene);
        }
        captureFloor += floorMs(*scene);
        ++floorN;
        scene->mpGame->exit(false);
        for (int i = 0; i < 400 && scene->mpGame->getGameState() != ClSpriteCaptureWidget::GAME_PREP; ++i)
        {
            scene->frame();
        }
    }
    const double plainMs = plain / plainN;
    state.counters["level_ms"] = plainMs;
    state.counters["capture_ms"] = capture / captureN;
    state.counters["capture_over_level"] = capture / captureN / plainMs;
    // The same two frames' GL work alone: where the rasteriser's share sets the ratio.
    state.counters["level_floor_ms"] = plainFloor / floorN;
    state.counters["capture_floor_ms"] = captureFloor / floorN;
    state.counters["capture_over_level_floor"] = captureFloor / plainFloor;
    state.counters["capture_over_its_floor"] = capture / captureN / (captureFloor / floorN);
}
BENCHMARK(BM_SpriteCaptureFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
