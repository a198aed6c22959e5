// One frame of the level's fixed schedule on the sample disc's front-end level:
// the shell's own cost per frame, with the managers still in their least form.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "../BenchDisc.h"
#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Platform/ClEngineWii.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "Tarvo/Level/ClLevel.h"
#include "support/TestDisc.h"

namespace
{
// The library may call this function several times while it settles the iteration count, so the
// set-up resets the static managers and the end takes down what was started.
void BM_LevelTick(benchmark::State& state)
{
    QzBenchOSInit();
    ClMemory::initialize();
    ClMemoryArena1::initialize();
    // Declared before the file layer starts and destroyed after it stops, so the folder is there
    // for every read.
    TestDisc disc(std::filesystem::temp_directory_path().string());
    QzBenchSampleDisc(disc.root());
    disc.startFileLayer();
    QzPlayerManagement::hostReset();
    QzControllerManagement::hostReset();
    ClPersistentStore::hostReset();
    ClEngineWii engine;
    // The global points at a local object, which is why it is set back to null before this
    // function returns.
    ClEngine::smpEngine = &engine;
    engine.initialize({2, 10});
    QzAssetRepository::setLocales("ww");
    QzBenchLoadWad("Common");
    ClMemory::setFrame(0);
    ClLevel::initialize();
    ClLevel::preLoad();
    if (!ClLevel::load("shell", false))
    {
        state.SkipWithError("the sample level did not load");
        return;
    }
    ClLevel::postLoad();
    ClLevel::start();
    // Fixed 1/60 second steps, whatever the real time taken, keep the simulated time per iteration
    // equal.
    for (auto _ : state)
    {
        ClLevel::tick(1.0f / 60.0f, 1.0f / 60.0f);
        ClLevel::draw3d(1.0f / 60.0f);
        ClLevel::draw2d(1.0f / 60.0f);
    }
    // Undone in reverse: the level first, while its shared wad, engine and file layer still exist.
    ClLevel::unload(true);
    QzAssetRepository::unloadWad("Common");
    ClEngine::smpEngine = nullptr;
    TestDisc::stopFileLayer();
}
BENCHMARK(BM_LevelTick);
} // namespace
