// The story level's fight in a window, as `tarvo` plays it: on an X server of
// its own (Xvfb, started here), the game reaches the fight on console time,
// then runs on the host clock, each frame shown in the window. Measured from
// one present to the next: the median, the 99th percentile and the worst, the
// share of presents in time and those over 100 ms, the frames a second
// against the console's, and how far game time kept pace with the clock
// (console time passed over wall time passed: 1 when it kept pace).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "../BenchQuick.h"
#include "FrameGame.h"
#include "HostSdk/VI/VI.h"
#include "HostSdk/VI/VIWindow.h"
#include "support/XDisplay.h"

namespace
{
// One field of the TV mode the game set: 1/50 s, or 1001/60000 s (59.94 Hz).
double fieldMs()
{
    return VIHostGetState().mMode.viTVmode / 4 == GX_TV_PAL ? 20.0 : 1001.0 / 60.0;
}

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
    double field = 0.0;
    {
        Game g(openWindow);
        WPADHostScriptError error;
        if (!g.mbRunning || !VIHostHasWindow() || !WPADHostLoadScript(fightInput().c_str(), &error))
        {
            state.SkipWithError("the sample disc did not start in a window");
            return;
        }
        g.runTo(int(QzBenchCount(scFightFirst, 100)));
        if (!onLevel("MansionD"))
        {
            state.SkipWithError("the story level did not load");
            VIHostCloseWindow();
            return;
        }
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
        field = fieldMs();
        VIHostCloseWindow();
    }
    unsetenv("DISPLAY");
    if (intervals.empty())
    {
        return;
    }
    const double frames = double(intervals.size());
    // Retraces wait for fixed field boundaries, so a frame two fields long
    // comes 33.37 ms (NTSC) after the last give or take the timer's wake-up,
    // and one that missed its retrace a whole field later: a present is in
    // time when it came within two and a half fields of the last.
    double total = 0.0;
    size_t inTime = 0, stalls = 0;
    for (double ms : intervals)
    {
        total += ms;
        inTime += ms < 2.5 * field ? 1 : 0;
        stalls += ms > 100.0 ? 1 : 0;
    }
    std::sort(intervals.begin(), intervals.end());
    state.counters["median_ms"] = intervals[intervals.size() / 2];
    state.counters["p99_ms"] = intervals[std::min(intervals.size() - 1, intervals.size() * 99 / 100)];
    state.counters["worst_ms"] = intervals.back();
    state.counters["in_time"] = double(inTime) / frames;
    state.counters["over_100ms"] = double(stalls);
    state.counters["fps"] = total > 0.0 ? 1000.0 * frames / total : 0.0;
    // The console's own rate (29.97 at NTSC's 59.94 Hz), and the shown rate against it.
    state.counters["console_fps"] = 1000.0 / (2.0 * field);
    state.counters["fps_over_console"] = total > 0.0 ? frames * 2.0 * field / total : 0.0;
    state.counters["game_time_pace"] = pace;
}
BENCHMARK(BM_WindowStoryLevelFightPresents)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(QzBenchCount(600));
} // namespace
