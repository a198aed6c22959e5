// The story level's spline fly-through, as the shots of a run show it: the
// script's timer hands the view to the spline, which keeps the follow view's
// direction while it flies from the first room to the fourth; at its end the
// follow camera takes the view back behind the child, as it took it when play
// started, and shakes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
constexpr int scShakeLast = scEnd + 28;
constexpr int scSettledFirst = scEnd + 45;
constexpr int scSettledLast = scEnd + 60;
// The follow camera's first frame after the Arrival, where play starts.
constexpr int scFirstTaken = 1;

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
    std::vector<int> frames = {scFirstTaken, scBefore, scEarly, scMiddle, scLate};
    for (int f = scEnd; f <= scShakeLast; ++f)
    {
        frames.push_back(f);
    }
    for (int f = scSettledFirst; f <= scSettledLast; ++f)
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
    EXPECT_GT(before.mPixels, 1500);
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
    // Handed back, the follow camera stands where it first stood as play
    // started: straight behind the child in the first room.
    const Spot first = panelIn(shots[scFirstTaken]);
    const Spot back = panelIn(shots[scEnd]);
    EXPECT_GT(first.mPixels, 1000);
    EXPECT_NEAR(back.mPixels, first.mPixels, first.mPixels / 50) << "the view play started with";
    EXPECT_LT(movedBy(back, first), 1.0);
    EXPECT_NEAR(childIn(shots[scEnd]).mX, 320.0, 40.0);
    // Shaken, the panel jolts on the screen from frame to frame while the
    // child stays in view.
    int jolts = 0;
    for (int f = scEnd + 1; f <= scShakeLast; ++f)
    {
        EXPECT_GT(childIn(shots[f]).mPixels, 1500) << f;
        jolts += movedBy(panelIn(shots[f]), panelIn(shots[f - 1])) > 2.0;
    }
    EXPECT_GE(jolts, 3) << "the shake moves the view";
    // Once over, the view no longer jolts (the follow camera only eases back
    // up to its height), and it shows the first room's look again: the child
    // in the middle, the panel as large as before, up on the left.
    for (int f = scSettledFirst; f <= scSettledLast; ++f)
    {
        EXPECT_GT(childIn(shots[f]).mPixels, 1500) << f;
        EXPECT_NEAR(childIn(shots[f]).mX, 320.0, 40.0) << f;
        const Spot p = panelIn(shots[f]);
        EXPECT_NEAR(p.mPixels, panelBefore.mPixels, panelBefore.mPixels / 10) << f;
        EXPECT_LT(p.mX, 320.0) << f;
        if (f > scSettledFirst)
        {
            EXPECT_LT(movedBy(p, panelIn(shots[f - 1])), 1.0) << f;
        }
    }
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
