// The story level's fight in a window, as `tarvo` plays it: on an X server of
// its own (Xvfb, started here), the game reaches the fight on console time,
// then runs on the host clock, each frame shown in the window. Measured from
// one present to the next: the median, the 99th percentile and the worst, the
// share of presents within the console's 33.3 ms and over 100 ms, the frames
// a second, and how far game time kept pace with the clock (console time
// passed over wall time passed: 1 when it kept pace).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "../BenchQuick.h"
#include "FrameGame.h"
#include "HostSdk/VI/VIWindow.h"
#include "support/XDisplay.h"

namespace
{
constexpr double scConsoleFrameMs = 1000.0 / 30.0;

void openWindow()
{
    VIHostOpenWindow("Tarvo bench");
}

void BM_WindowStoryLevelFightPresents(benchmark::State& state)
{
    XvfbServer server;
    if (!server.running())
    {
        state.SkipWithError(server.why().c_str());
        return;
    }
    setenv("DISPLAY", server.name().c_str(), 1);
    std::vector<double> intervals;
    double pace = 0.0;
    {
        Game g(openWindow);
        WPADHostScriptError error;
        if (!g.mbRunning || !VIHostHasWindow() || !WPADHostLoadScript(fightInput().c_str(), &error))
        {
            state.SkipWithError("the sample disc did not start in a window");
            return;
        }
        g.runTo(int(QzBenchCount(scFightFirst, 100)));
        OSHostSetManualTime(false);
        const OSTime consoleStart = OSGetTime();
        const auto wallStart = std::chrono::steady_clock::now();
        auto last = wallStart;
        for (auto _ : state)
        {
            VIHostPumpWindow();
            frameMs();
            ++g.mFrame;
            VIHostPresentWindow();
            const auto now = std::chrono::steady_clock::now();
            intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            state.SetIterationTime(intervals.back() / 1000.0);
            last = now;
        }
        const double wallSeconds = std::chrono::duration<double>(last - wallStart).count();
        const double consoleSeconds = double(OSGetTime() - consoleStart) / double(OS_TIMER_CLOCK);
        pace = wallSeconds > 0.0 ? consoleSeconds / wallSeconds : 0.0;
        VIHostCloseWindow();
    }
    unsetenv("DISPLAY");
    if (intervals.empty())
    {
        return;
    }
    const double frames = double(intervals.size());
    double total = 0.0;
    size_t within = 0, stalls = 0;
    for (double ms : intervals)
    {
        total += ms;
        within += ms <= scConsoleFrameMs ? 1 : 0;
        stalls += ms > 100.0 ? 1 : 0;
    }
    std::sort(intervals.begin(), intervals.end());
    state.counters["median_ms"] = intervals[intervals.size() / 2];
    state.counters["p99_ms"] = intervals[std::min(intervals.size() - 1, intervals.size() * 99 / 100)];
    state.counters["worst_ms"] = intervals.back();
    state.counters["within_33ms"] = double(within) / frames;
    state.counters["over_100ms"] = double(stalls);
    state.counters["fps"] = total > 0.0 ? 1000.0 * frames / total : 0.0;
    state.counters["game_time_pace"] = pace;
}
BENCHMARK(BM_WindowStoryLevelFightPresents)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(QzBenchCount(600));
} // namespace
