// The pause book against the level it pauses, in one run: a frame of the
// sample world's first room drawn with the book closed, a frame of the open
// book (two pages drawn off-screen onto their figures, four figures) and a
// frame of a page turn (three pages). Each reports its milliseconds a frame;
// the open book and the turn also as a ratio to the closed frame. The closed
// and the open frame are also replayed as plain GL (the same GL work without
// the library's own), so the open book's cost shows against what its GL work
// alone takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "../BenchMemory.h"
#include "../BenchQuick.h"
#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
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
#include "Tarvo/GameUI2/ClBookManager.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/ClBookWidget.h"
#include "support/BookFigures.h"

#include "../PlainGLFloor.h"
#include "../SampleWorldRoom.h"

namespace
{
using Book = ClBookManager;
constexpr float scStep = 1.0f / 60.0f;

struct BookScene
{
    std::unique_ptr<TestDisc> mpDisc;
    ClCamera mCamera;
    ClBookWidget* mpBook = nullptr;
    ClPlayer mPlayer{1};

    // The level's frame: the HUD ticked, the world drawn while it shows, the HUD drawn.
    void frame()
    {
        QzHudManagement::tick(scStep, scStep);
        GXHostClearFrame();
        if (ClWorld::isVisible())
        {
            ClShaderSystem::BeginFrame();
            ClShaderSystem::SetCamera(mCamera, true);
            ClCameraList::reset();
            ClWorld::draw(0, &mCamera, false);
            ClDrawManager::smpCurCamera = &mCamera;
            ClDrawManager::smManager.process();
            ClShaderSystem::EndFrame();
        }
        QzHudManagement::draw();
        GXDrawDone();
    }
    bool until(Book::eBookMode state)
    {
        for (int i = 0; i < 600 && Book::instance().mBookState != state; ++i)
        {
            frame();
        }
        return Book::instance().mBookState == state;
    }
};

BookScene* bookScene()
{
    static std::unique_ptr<BookScene> sScene;
    if (sScene)
    {
        return sScene.get();
    }
    auto scene = std::make_unique<BookScene>();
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
    scene->mpDisc->addFile("ww/Wads/BookFigures.wad", bookFiguresWad(1200, 500));
    if (!QzBenchLoadWad("BookFigures"))
    {
        return nullptr;
    }
    QzHudManagement::hostResetElements();
    QzHudDisplay::hostReset();
    scene->mCamera.initViewport(640, 480, 0, 0, ClViewport::eCamera);
    scene->mCamera.setDrawContext(ClCamera::eDrawContextMain);
    scene->mCamera.projection(1.0f, 4.0f, 3.0f, 0.5f, 500.0f);
    scene->mCamera.lookAt(ClVector3d(0, -4, 1.5f), ClVector3d(0, 0, 1.5f));
    scene->mCamera.tick();
    scene->mpBook = QzWidgetBuild::widget<ClBookWidget>(QzWidgetBuild::elements().createBookWidget());
    if (!scene->mpBook ||
        !QzHudManagement::registerNamedElement("book", scene->mpBook->getTopLayer(), QzHudManagement::eManager0) ||
        !Book::instance().canOpen())
    {
        return nullptr;
    }
    sScene = std::move(scene);
    return sScene.get();
}

double frameMs(BookScene& scene)
{
    const auto begin = std::chrono::steady_clock::now();
    scene.frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// The three frames in one run: closed, open, turning.
void BM_BookFrames(benchmark::State& state)
{
    BookScene* scene = bookScene();
    if (!scene)
    {
        state.SkipWithError("no console memory, GL context, world or book figures");
        return;
    }
    double closed = 0.0, open = 0.0, turn = 0.0;
    int closedN = 0, openN = 0, turnN = 0;
    PlainGLFloor closedFloor, openFloor;
    for (auto _ : state)
    {
        if (!scene->until(Book::BOOK_HIDDEN))
        {
            state.SkipWithError("the book did not close");
            return;
        }
        for (int i = 0; i < QzBenchCount(30); ++i, ++closedN)
        {
            closed += frameMs(*scene);
        }
        scene->mpBook->onPause(&scene->mPlayer);
        if (!scene->until(Book::BOOK_OPEN))
        {
            state.SkipWithError("the book did not open");
            return;
        }
        for (int i = 0; i < QzBenchCount(30); ++i, ++openN)
        {
            open += frameMs(*scene);
        }
        Book::instance().flipSectionNext();
        while (Book::instance().mBookState != Book::BOOK_OPEN && turnN < 1000000)
        {
            const bool turning = Book::instance().mBookState == Book::BOOK_PAGETURN;
            const double ms = frameMs(*scene);
            if (turning)
            {
                turn += ms;
                ++turnN;
            }
        }
        Book::instance().flipSectionPrev();
        scene->until(Book::BOOK_OPEN);
        if (!openFloor.mDraws)
        {
            openFloor = measurePlainGLFloor([scene] { scene->frame(); }, 9);
        }
        Book::instance().exit();
        if (!closedFloor.mDraws && scene->until(Book::BOOK_HIDDEN))
        {
            closedFloor = measurePlainGLFloor([scene] { scene->frame(); }, 9);
        }
    }
    const double closedMs = closed / closedN;
    state.counters["closed_ms"] = closedMs;
    state.counters["open_ms"] = open / openN;
    state.counters["turn_ms"] = turn / turnN;
    state.counters["open_over_closed"] = open / openN / closedMs;
    state.counters["turn_over_closed"] = turn / turnN / closedMs;
    state.counters["plain_closed_ms"] = closedFloor.mPlainUs / 1000.0;
    state.counters["plain_open_ms"] = openFloor.mPlainUs / 1000.0;
    state.counters["plain_closed_draws"] = closedFloor.mDraws;
    state.counters["plain_open_draws"] = openFloor.mDraws;
    state.counters["plain_open_over_closed"] =
        closedFloor.mPlainUs > 0.0 ? openFloor.mPlainUs / closedFloor.mPlainUs : 0.0;
}
// Each iteration closes, opens and turns the book: one shows them all in a quick pass.
BENCHMARK(BM_BookFrames)->Unit(benchmark::kMillisecond)->Iterations(QzBenchCount(5, 1));
} // namespace
