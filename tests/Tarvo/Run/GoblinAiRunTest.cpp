// The goblin's AI on the sample disc: its behaviors replace each other on
// their timers and the level script answers each by placing the AI's crate.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "RunTarvo.h"

namespace
{
using namespace tarvorun;

// Loitering, then the first fight: the crate stands 1 m further along x.
constexpr int scLoiterShot = scPlay + 120;
constexpr int scCombatShot = scPlay + 180;

// Pixels of a crate's plank lid in a window of the follow camera's view.
int lidPixels(const Picture& frame, uint32_t x0, uint32_t x1)
{
    int count = 0;
    for (uint32_t y = 228; y < 252 && y < frame.mHeight; ++y)
    {
        for (uint32_t x = x0; x < x1 && x < frame.mWidth; ++x)
        {
            const uint8_t* p = &frame.mRgba[(size_t(y) * frame.mWidth + x) * 4];
            count += p[0] > 150 && p[1] > 80 && p[1] < 150 && p[2] < 115;
        }
    }
    return count;
}

TEST(TarvoRun, TheGoblinsBehaviorsMoveItsCrateTheSameWayInTwoRuns)
{
    const fs::path work = fs::path(testing::TempDir()) / ("goblin-ai-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream input(work / "input.txt");
        writeToPlay(input);
        shotsAt(input, {scLoiterShot, scCombatShot}, "play");
        endAt(input, scCombatShot);
    }
    ASSERT_TRUE(runTwice(work, std::chrono::seconds(600), inStoryLevel())) << "see " << work;
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt")) << "the runs do not repeat their frames";

    Picture loiter, combat;
    ASSERT_TRUE(readPng(shot(work / "run0", "play", scLoiterShot), loiter));
    ASSERT_TRUE(readPng(shot(work / "run0", "play", scCombatShot), combat));
    // Far beyond the player, left of its head. The spark fountain's draws
    // follow every prop made before them, so its sparks cover a varying part
    // of the lid (a whole lid is about 700 pixels, a moved crate leaves 0).
    EXPECT_GT(lidPixels(loiter, 190, 238), 300) << "loitering: the crate at its spot";
    EXPECT_EQ(lidPixels(loiter, 250, 292), 0);
    EXPECT_EQ(lidPixels(combat, 190, 238), 0) << "fighting: the crate moved along x";
    EXPECT_GT(lidPixels(combat, 250, 292), 300);
    fs::remove_all(work);
}
} // namespace
