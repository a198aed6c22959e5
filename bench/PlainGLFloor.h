#pragma once
// A piece of drawing against its plain-GL floor: one run captured
// (GXHostCaptureDraws), then runs of the piece and replays of the capture in
// turn, each ended by GXDrawDone; the medians in microseconds.
#include <algorithm>
#include <chrono>
#include <vector>

#include "HostSdk/GX/GX.h"

struct PlainGLFloor
{
    double mStandUs = 0.0;
    double mPlainUs = 0.0;
    uint32_t mDraws = 0;
    double ratio() const { return mPlainUs > 0.0 ? mStandUs / mPlainUs : 0.0; }
};

template <typename Work> PlainGLFloor measurePlainGLFloor(Work&& work, int runs)
{
    const auto timed = [](auto&& run)
    {
        const auto begin = std::chrono::steady_clock::now();
        run();
        GXDrawDone();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
    };
    GXHostCaptureDraws(true);
    work();
    GXHostCaptureDraws(false);
    std::vector<double> stand, plain;
    for (int i = 0; i < runs; ++i)
    {
        stand.push_back(timed(work));
        plain.push_back(timed(GXHostReplayDraws));
    }
    std::sort(stand.begin(), stand.end());
    std::sort(plain.begin(), plain.end());
    return {stand[stand.size() / 2], plain[plain.size() / 2], GXHostCapturedDraws()};
}
