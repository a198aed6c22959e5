// The front end's build as the title screen ends it (the main menu and every
// screen it registers, the old ones taken down first) against one headless
// frame of the front-end level in the same run of the sample disc. Goal: the
// build costs less than one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "../BenchDisc.h"
#include "../BenchMemory.h"
#include "../BenchQuick.h"
#include "HostSdk/DVD/DVD.h"
#include "HostSdk/NAND/NAND.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPAD.h"
#include "HostSdk/VI/VI.h"
#include "QzEngine/Platform/ClEngineWii.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/ClWii.h"
#include "Tarvo/ClGame.h"
#include "Tarvo/GameConsole/ClGameConsole.h"
#include "Tarvo/GameUI2/QzGameHudControl.h"
#include "support/GameHost.h"
#include "support/TestDisc.h"

namespace
{
// The front-end level draws from about frame 3010 without input.
constexpr long scLevelFrame = 3100;
constexpr int scSamples = 20;

template <typename F> double timedMs(F&& work)
{
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0.0 : ms[ms.size() / 2];
}

void frame()
{
    WPADHostAdvanceFrame();
    ClGame::tick();
}

void BM_FrontEndBuildAgainstAFrame(benchmark::State& state)
{
    TestDisc disc{std::filesystem::temp_directory_path().string()};
    TestDisc flash{std::filesystem::temp_directory_path().string()};
    if (!QzBenchSampleDisc(disc.root()))
    {
        state.SkipWithError("no sample disc");
        return;
    }
    ClDevConsole::setMirrorToStderr(false);
    OSHostSetManualTime(true);
    OSHostSetTime(0);
    OSHostSetCalendarOrigin(0);
    VIHostKeepTimeOnThisThread();
    ClFile::hostSetLoadsSettle(true);
    QzBenchOSInit();
    WPADHostReset();
    DVDHostSetRoot(disc.root().c_str());
    NANDHostSetRoot(flash.root().c_str());
    ClWii::initialize();
    ClFile::setRoot("");
    const ClMachineInitParameters machine = {&ClGameConsole::machineConsoleInitializeCallback,
                                             &ClGameConsole::machineConsoleDrawCallback, 175.0f, 1.0f, 15};
    QzResetGameHost();
    if (!ClMachine::initialize(machine))
    {
        state.SkipWithError("the machine did not start");
        return;
    }
    QzStartEngine({2, 10});
    ClGame::initialize("");
    ClConsole::disable();
    for (long f = 0; f < scLevelFrame; ++f)
    {
        frame();
    }
    std::vector<double> frames;
    std::vector<double> builds;
    int bytes = 0;
    for (auto _ : state)
    {
        frames.push_back(timedMs(frame));
        const int before = ClMemory::getFreeSize();
        builds.push_back(timedMs(
            []
            {
                QzGameHudControl::onProfileCheckEnter();
                QzGameHudControl::onProfileCheckExit();
            }));
        bytes = before - ClMemory::getFreeSize();
        state.SetIterationTime(builds.back() / 1000.0);
    }
    state.counters["frame_median_ms"] = median(frames);
    state.counters["build_median_ms"] = median(builds);
    state.counters["build_over_frame"] = median(frames) > 0.0 ? median(builds) / median(frames) : 0.0;
    state.counters["build_KiB"] = double(bytes) / 1024.0;
    QzStopGame();
}
// Each build takes its screens from the level's memory: a few samples only.
BENCHMARK(BM_FrontEndBuildAgainstAFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(QzBenchCount(scSamples));
} // namespace
