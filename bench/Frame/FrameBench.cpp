// The whole frame of the sample disc, headless on console time as `tarvo
// --headless` runs it: the strap screens (2D strips only) and the front-end
// level (a floor, a crate, grass, one figure, the shadow pass). Each reports
// the median and the 99th percentile of its frame cost as a share of the
// console's frame (33.3 ms at 30 frames a second) and against the same
// frame's GL work replayed without the library's own (GXHostReplayDraws, the
// plain-GL floor), the main thread's processor time of each against its
// replay's (what the engine, the game and the library add on the processor),
// and the most of each memory arena held over those frames; then the run's
// peak resident memory at 10,000 frames against the arenas.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sys/resource.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../BenchQuick.h"
#include "HostSdk/DVD/DVD.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/NAND/NAND.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPAD.h"
#include "HostSdk/VI/VI.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Platform/ClEngineWii.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClFrameTextures.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/MachineStorage/Impl_WII/ClStorageManager_WII.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMachine/Wii/ClWii.h"
#include "Tarvo/ClGame.h"
#include "Tarvo/GameConsole/ClGameConsole.h"
#include "Tarvo/Level/ClLevel.h"
#include "Tarvo/Mode/ClGameModeTransition.h"
#include "Tarvo/Mode/QzModeFactory.h"
#include "support/GameHost.h"
#include "SampleGame/SampleDisc.h"
#include "support/TestDisc.h"
#include "FrameGame.h"
#include "ResidentMemory.h"

namespace
{
constexpr double scConsoleFrameMs = 1000.0 / 30.0;
// The strap and notice screens show from about frame 35 to 3000; the level
// draws from about 3010.
constexpr int scStrapFirst = 100;
constexpr int scLevelFirst = 3100;
constexpr int scPeakFrames = 10000;
constexpr double scArenasMiB = 88.0;

// The processor time this thread has used, in milliseconds.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The captured frame's GL work issued again, `times` times: the frame's
// floor, and the main thread's processor time of each replay in `cpuMs`.
std::vector<double> replayMs(int times, std::vector<double>& cpuMs)
{
    std::vector<double> ms;
    for (int i = 0; i < times; ++i)
    {
        const double cpu = threadCpuMs();
        const auto begin = std::chrono::steady_clock::now();
        GXHostReplayDraws();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        cpuMs.push_back(threadCpuMs() - cpu);
    }
    return ms;
}

double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0.0 : ms[ms.size() / 2];
}

// The frames' median and 99th percentile against the console's frame, and
// the median against the plain-GL floor of the same frame's draws.
void report(benchmark::State& state, std::vector<double> ms, const std::vector<double>& floorMs)
{
    if (ms.empty())
    {
        return;
    }
    const double floor = median(floorMs);
    if (floor > 0.0)
    {
        state.counters["floor_median_ms"] = floor;
        state.counters["over_plain_gl"] = median(ms) / floor;
    }
    std::sort(ms.begin(), ms.end());
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = p99;
    state.counters["median_share"] = ms[ms.size() / 2] / scConsoleFrameMs;
    state.counters["p99_share"] = p99 / scConsoleFrameMs;
    state.counters["worst_share"] = ms.back() / scConsoleFrameMs;
}

// Frames from `first` on, one an iteration, against their plain-GL floor;
// `input` is a controller script as `tarvo --input` reads it; `level`, when
// given, is the level the frames must be of.
void measureFrames(benchmark::State& state, long first, const std::string& input = "", const char* level = nullptr)
{
    Game g;
    if (!g.mbRunning)
    {
        state.SkipWithError("the sample disc did not start");
        return;
    }
    WPADHostScriptError error;
    if (!input.empty() && !WPADHostLoadScript(input.c_str(), &error))
    {
        state.SkipWithError(error.maReason);
        return;
    }
    g.runTo(int(QzBenchCount(first, 100)));
    if (level && !onLevel(level))
    {
        state.SkipWithError("the level to measure did not load");
        return;
    }
    std::vector<double> ms;
    std::vector<double> floorMs;
    // The main thread's processor time of the frames (not the captured ones)
    // and of their replays: what the frame adds on the processor that drawing does not.
    std::vector<double> cpuMs;
    std::vector<double> floorCpuMs;
    const GXHostStats before = GXHostGetStats();
    int mem1Free = ClMemoryArena1::getFreeSize();
    int mem2Free = ClMemory::getFreeSize();
    for (auto _ : state)
    {
        // Every tenth frame is replayed right after it, so that frames and
        // floor see the same load on the machine.
        const bool capture = ms.size() % 10 == 0;
        const double cpu = threadCpuMs();
        ms.push_back(g.measuredFrame(capture));
        if (!capture)
        {
            cpuMs.push_back(threadCpuMs() - cpu);
        }
        state.SetIterationTime(ms.back() / 1000.0);
        if (capture)
        {
            const std::vector<double> replayed = replayMs(5, floorCpuMs);
            floorMs.insert(floorMs.end(), replayed.begin(), replayed.end());
        }
        mem1Free = std::min(mem1Free, ClMemoryArena1::getFreeSize());
        mem2Free = std::min(mem2Free, ClMemory::getFreeSize());
    }
    // The most of each arena the game held at once over the measured frames.
    constexpr double scMiB = 1024.0 * 1024.0;
    state.counters["mem1_peak_MiB"] = (g.mMem1Bytes - mem1Free) / scMiB;
    state.counters["mem1_arena_MiB"] = g.mMem1Bytes / scMiB;
    state.counters["mem2_peak_MiB"] = (g.mMem2Bytes - mem2Free) / scMiB;
    state.counters["mem2_arena_MiB"] = g.mMem2Bytes / scMiB;
    const GXHostStats& after = GXHostGetStats();
    const double frames = double(ms.size());
    state.counters["draws_per_frame"] = double(after.mDraws - before.mDraws) / frames;
    state.counters["decodes_per_frame"] = double(after.mTextureDecodes - before.mTextureDecodes) / frames;
    state.counters["kept_lists_per_frame"] = double(after.mKeptListDraws - before.mKeptListDraws) / frames;
    // The library's flushes (the replays make none).
    state.counters["flushes_per_frame"] = double(after.mFlushes - before.mFlushes) / frames;
    if (!cpuMs.empty() && !floorCpuMs.empty())
    {
        state.counters["cpu_median_ms"] = median(cpuMs);
        state.counters["floor_cpu_median_ms"] = median(floorCpuMs);
    }
    report(state, ms, floorMs);
}

void BM_FrameStoryLevelFight(benchmark::State& state)
{
    measureFrames(state, scFightFirst, fightInput(), "MansionD");
}
BENCHMARK(BM_FrameStoryLevelFight)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(QzBenchCount(3000));

void BM_FrameStrapScreens2D(benchmark::State& state)
{
    measureFrames(state, scStrapFirst);
}
BENCHMARK(BM_FrameStrapScreens2D)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(QzBenchCount(1000));

void BM_FrameSampleLevel(benchmark::State& state)
{
    measureFrames(state, scLevelFirst);
}
BENCHMARK(BM_FrameSampleLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(QzBenchCount(1000));

// A "<key> <n> kB" line of /proc/self/status in MiB; 0 when absent.
double statusMiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(key);
    while (std::getline(status, line))
    {
        if (line.compare(0, length, key) == 0)
        {
            return std::strtod(line.c_str() + length, nullptr) / 1024.0;
        }
    }
    return 0.0;
}

// The game's peak resident memory once it has run 10,000 frames, against the
// console's arenas (24 MiB MEM1 and 64 MiB MEM2). Run it alone
// (--benchmark_filter=BM_FramePeakMemory): the process's peak includes any
// benchmark run before it.
void BM_FramePeakMemory(benchmark::State& state)
{
    Game g;
    if (!g.mbRunning)
    {
        state.SkipWithError("the sample disc did not start");
        return;
    }
    for (auto _ : state)
    {
        g.runTo(int(QzBenchCount(scPeakFrames, 100)));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMiB = double(usage.ru_maxrss) / 1024.0;
    state.counters["peak_MiB"] = peakMiB;
    state.counters["arenas_MiB"] = scArenasMiB;
    state.counters["ratio"] = peakMiB / scArenasMiB;
    // The resident set at the end split by kind: the libraries' code pages
    // (file) are what the kernel takes back first when memory is short, so
    // the peak wanders with the machine's memory use; the anonymous part does not.
    state.counters["end_anon_MiB"] = statusMiB("RssAnon:");
    state.counters["end_file_MiB"] = statusMiB("RssFile:");
    // What holds it at the end: console memory against what the host adds.
    const ResidentMemory resident = residentMemory();
    state.counters["end_console_MiB"] = resident.mConsoleMiB;
    state.counters["end_gl_code_MiB"] = resident.mGLCodeMiB;
    state.counters["end_other_file_MiB"] = resident.mOtherFileMiB;
    state.counters["end_stacks_MiB"] = resident.mStacksMiB;
    state.counters["end_host_heap_MiB"] = resident.mAnonOtherMiB;
    state.counters["end_malloc_in_use_MiB"] = resident.mMallocInUseMiB;
    // Each linked program holds about 1 MiB of Mesa's heap.
    state.counters["programs"] = double(GXHostGetStats().mProgramsBuilt);
}
BENCHMARK(BM_FramePeakMemory)->Unit(benchmark::kSecond)->Iterations(1);
} // namespace
