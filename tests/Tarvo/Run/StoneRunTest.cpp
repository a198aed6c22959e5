// The stone the sample level's script lobs across the first room, as the
// shots of a run show it: in flight, stuck in the floor, gone after its life.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "RunPictures.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using namespace tarvorun;

// The stone is thrown a second after play starts in the story level (at
// `scPlay`). Shots every other frame around the throw, then every fourth
// until well after its life.
constexpr int scFirstShot = scPlay + 12;
constexpr int scThrowWindowEnd = scPlay + 272;
constexpr int scLastShot = scPlay + 512;
// The game ticks once a shown frame, at 30 a second.
constexpr int scLifeFrames = int(QzSampleStoneLife * 30.0f);

// The slate's blue-grey, lit and tinted by the floor; nothing else in the
// room is that colour (the sky is darker, the player's body deeper blue).
Spot stoneIn(const Picture& frame)
{
    return spotIn(frame, 0, 0, frame.mWidth, frame.mHeight,
                  [](const Rgb& p)
                  { return p[0] >= 100 && p[0] <= 140 && p[1] >= 112 && p[1] <= 150 && p[2] >= 168 && p[2] <= 215; });
}

TEST(TarvoRun, TheLobbedStoneFliesSticksInTheFloorAndIsGoneAfterItsLifeTheSameWayInTwoRuns)
{
    const fs::path work = fs::path(testing::TempDir()) / ("stone-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    std::vector<int> frames;
    for (int f = scFirstShot; f < scThrowWindowEnd; f += 2)
    {
        frames.push_back(f);
    }
    for (int f = scThrowWindowEnd; f <= scLastShot; f += 4)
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
        endAt(input, scLastShot);
    }
    ASSERT_TRUE(runTwice(work, std::chrono::seconds(600), inStoryLevel())) << "see " << work;
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt")) << "the runs do not repeat their frames";

    std::map<int, Spot> seen;
    for (int f : frames)
    {
        Picture shot;
        ASSERT_TRUE(readPng(tarvorun::shot(work / "run0", "play", f), shot)) << f;
        seen[f] = stoneIn(shot);
    }
    int thrown = 0;
    for (int f = scFirstShot; f < scThrowWindowEnd && !thrown; f += 2)
    {
        thrown = seen[f].mPixels > 0 ? f : 0;
    }
    ASSERT_GT(thrown, scFirstShot) << "no stone by frame " << scThrowWindowEnd << ", or one before the level";

    // In flight it crosses the room right to left above where it lands: two
    // frames apart it is further left, and both are higher on the screen than
    // where it then lies.
    const Spot early = seen[thrown + 4];
    const Spot later = seen[thrown + 8];
    ASSERT_GT(early.mPixels, 10) << thrown + 4;
    ASSERT_GT(later.mPixels, 10) << thrown + 8;
    EXPECT_LT(later.mX, early.mX - 20.0);
    const int stuck = thrown + 130;
    const auto at = [&seen](int f)
    {
        const int step = f >= scThrowWindowEnd ? 4 : 2;
        return seen[f - (f - scFirstShot) % step];
    };
    // The spark fountain in front of it hides a varying part and moves its
    // middle by a few pixels (the stone is about 25 wide): of eight shots in a
    // row, the one that shows most of it.
    const auto clearest = [&at](int f)
    {
        Spot best = at(f);
        for (int i = 1; i < 8; ++i)
        {
            const Spot next = at(f + 4 * i);
            best = next.mPixels > best.mPixels ? next : best;
        }
        return best;
    };
    const Spot lying = clearest(stuck);
    ASSERT_GT(lying.mPixels, 10) << "stuck in the floor at " << stuck;
    EXPECT_LT(early.mY, lying.mY - 50.0);
    EXPECT_LT(later.mY, lying.mY - 50.0);
    // Stuck, it stays where it is.
    const Spot still = clearest(stuck + 100);
    EXPECT_GT(still.mPixels, 10);
    EXPECT_NEAR(still.mX, lying.mX, 6.0);
    EXPECT_NEAR(still.mY, lying.mY, 6.0);
    // Its life runs from the throw: shortly before its end it lies there, after it nothing is left.
    const int end = thrown + scLifeFrames;
    ASSERT_LE(end + 12, scLastShot) << "the shots end before the stone's life";
    EXPECT_GT(at(end - 12).mPixels, 10) << end - 12;
    for (int f = end + 12; f <= scLastShot; f += 20)
    {
        EXPECT_EQ(at(f).mPixels, 0) << f;
    }
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
