// The story level's spline fly-through, as the shots of a run show it: the
// script's timer hands the view to the spline, which keeps the follow view's
// direction while it flies from the first room to the fourth; at its end the
// follow camera takes the view back and shakes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "RunPictures.h"
#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using namespace tarvorun;

// The game ticks once a shown frame, at 30 a second. The fly-through's first
// moved frame comes 1198 frames after play starts.
constexpr int scStart = scPlay + 1198;
constexpr int scLength = int(QzSampleFlybySeconds * 30.0f);
constexpr int scEnd = scStart + scLength;
constexpr int scBefore = scStart - 20;
constexpr int scEarly = scStart + 12;            // a twentieth along: still in the first room
constexpr int scMiddle = scStart + scLength / 2; // half way: the third room
constexpr int scLate = scEnd - 10;               // the fourth room
constexpr int scShakeFirst = scEnd + 2;
constexpr int scShakeLast = scEnd + 28;
constexpr int scSettledFirst = scEnd + 60;
constexpr int scSettledLast = scEnd + 100;

// The child's deep blue body.
Spot childIn(const Picture& p)
{
    return spotIn(p, 0, 0, p.mWidth, p.mHeight,
                  [](const Rgb& c) { return c[2] > c[0] + 10 && c[2] > c[1] + 10 && c[2] < 120 && c[1] + 2 >= c[0]; });
}

// The glowing panel on the first room's far wall, with its glow: near-white
// pixels in the upper half (the sparks stay low). It stands still in the
// world, so it moves on the screen only with the camera.
Spot panelIn(const Picture& p)
{
    return whiteIn(p, 0, 0, p.mWidth, p.mHeight / 2);
}

TEST(TarvoRun, TheTimedSplineFliesThroughTheRoomsAndHandsTheViewBackWithAShake)
{
    const fs::path work = fs::path(testing::TempDir()) / ("flyby-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    std::vector<int> frames = {scBefore, scEarly, scMiddle, scLate};
    for (int f = scShakeFirst; f <= scShakeLast; ++f)
    {
        frames.push_back(f);
    }
    for (int f = scSettledFirst; f <= scSettledLast; f += 10)
    {
        frames.push_back(f);
    }
    {
        std::ofstream input(work / "input.txt");
        writeToPlay(input);
        for (int f : frames)
        {
            shotAt(input, f, "play");
        }
        endAt(input, scSettledLast);
    }
    ASSERT_TRUE(runTwice(work, std::chrono::seconds(900), inStoryLevel())) << "see " << work;
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt")) << "the runs do not repeat their frames";
    EXPECT_EQ(countLines(work / "run0.log", "fly-through started"), 1);
    EXPECT_EQ(countLines(work / "run0.log", "fly-through ended"), 1);

    std::map<int, Picture> shots;
    for (int f : frames)
    {
        ASSERT_TRUE(readPng(shot(work / "run0", "play", f), shots[f])) << f;
    }
    // Before: the follow view, the child in the middle, the panel above it.
    const Spot before = childIn(shots[scBefore]);
    EXPECT_GT(before.mPixels, 2000);
    EXPECT_NEAR(before.mX, 320.0, 40.0);
    const Spot panelBefore = panelIn(shots[scBefore]);
    EXPECT_GT(panelBefore.mPixels, 1000);
    // Early on the path, still behind the child in the first room, looking the
    // same way: the child nearer (larger), the panel still in view.
    EXPECT_GT(childIn(shots[scEarly]).mPixels, before.mPixels);
    EXPECT_GT(panelIn(shots[scEarly]).mPixels, 500);
    // Half way and near the end the camera is rooms away: neither is seen.
    for (int f : {scMiddle, scLate})
    {
        EXPECT_LT(childIn(shots[f]).mPixels, 50) << f;
        EXPECT_EQ(panelIn(shots[f]).mPixels, 0) << f;
    }
    // Back on the follow camera in the first room: the child and the glowing
    // panel as before. Shaken, the panel jolts on the screen; once over, the
    // view holds where it was.
    const Spot still = panelIn(shots[scSettledFirst]);
    EXPECT_NEAR(still.mPixels, panelBefore.mPixels, panelBefore.mPixels / 10) << "the first room's look again";
    EXPECT_NEAR(still.mX, panelBefore.mX, 3.0);
    EXPECT_NEAR(still.mY, panelBefore.mY, 3.0);
    for (int f = scSettledFirst; f <= scSettledLast; f += 10)
    {
        EXPECT_GT(childIn(shots[f]).mPixels, 2000) << f;
        const Spot p = panelIn(shots[f]);
        EXPECT_NEAR(p.mX, still.mX, 0.5) << f;
        EXPECT_NEAR(p.mY, still.mY, 0.5) << f;
    }
    int jolts = 0;
    for (int f = scShakeFirst; f <= scShakeLast; ++f)
    {
        EXPECT_GT(childIn(shots[f]).mPixels, 2000) << f;
        const Spot p = panelIn(shots[f]);
        jolts += std::abs(p.mX - still.mX) + std::abs(p.mY - still.mY) > 2.0;
    }
    EXPECT_GE(jolts, 3) << "the shake moves the view";
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
