// The duel on the sample disc: the second swordsman's blade strikes the rival
// goblin once a swing and the rival burns from its first blow (its script
// lights the slash's burn on every hurt); it falls to a burn long before
// blows alone would finish it; its script then has it destroyed
// and freed, and it is gone from the frames. Each swing's character event
// lifts the crate beside the duel a step, and the rival's death counts once
// in the store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "QzMath/ClSymbol.h"
#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using namespace tarvorun;

// Through the story level's start cinematic, then into play (from `scPlay`).
constexpr int scArrivalFirstShot = 5, scArrivalLastShot = 55;
constexpr int scFirstShot = scPlay + 2;
constexpr int scLastShot = scPlay + 272;
constexpr int scShotStep = 10;

const uint8_t* at(const Picture& p, uint32_t x, uint32_t y)
{
    return &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
}

// The child's dark blue body where the camera follows it: the level shows.
bool childShows(const Picture& p)
{
    const uint8_t* c = at(p, 320, 420);
    return c[0] < 50 && c[1] < 50 && c[2] > c[0] + 15 && c[2] < 80;
}

// The start cinematic's top bar: the level shows under the follow camera
// once it has gone.
bool barShows(const Picture& p)
{
    const uint8_t* c = at(p, 320, 8);
    return c[0] + c[1] + c[2] < 30;
}

// The rival's magenta, lit from behind, at the frame's left edge; the wall,
// the crates and the green goblin there are all of other hues.
bool rivalShows(const Picture& p)
{
    int count = 0;
    for (uint32_t y = 250; y < 330; y += 4)
    {
        for (uint32_t x = 4; x < 40; x += 4)
        {
            const uint8_t* c = at(p, x, y);
            count += c[0] > c[1] + 15 && c[2] > c[1] + 10 && c[0] < 140;
        }
    }
    return count > 20;
}

TEST(TarvoRun, TheSwordsmanStrikesTheRivalOnceASwingUntilItsScriptFreesIt)
{
    const fs::path work = fs::path(testing::TempDir()) / ("duel-run-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream input(work / "input.txt");
        writeToArrival(input);
        for (int f = scArrivalFirstShot; f <= scArrivalLastShot; f += scShotStep)
        {
            shotAt(input, f, "arrival");
        }
        after(input, "arrival ended");
        for (int f = scFirstShot; f <= scLastShot; f += scShotStep)
        {
            shotAt(input, f, "play");
        }
        endAt(input, scLastShot);
    }
    ASSERT_TRUE(
        runTwice(work, std::chrono::seconds(600), inStoryLevel({"--store-dump", (work / "{run}-store.txt").string()})))
        << "see " << work;
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt")) << "the same input gives the same frames";

    const std::vector<std::string> log = lines(work / "run0.log");
    const auto dying = std::find(log.begin(), log.end(), "rival dying");
    ASSERT_NE(dying, log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "rival dying"), 1) << "it dies once";
    // The burn's sound is on the disc: no cue of the duel goes unplayed.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l)
                            { return l.find("is not loaded: not played") != std::string::npos; }),
              0);
    EXPECT_NE(std::find(dying, log.end(), "rival freed"), log.end()) << "freed once torn down";
    EXPECT_EQ(storeValue(work / "run0-store.txt", QzMakeSymbol("/Game/KillCounts/Goblin")), 1);
    // The crate's height as the script reads it back after each swing, a
    // step a swing up to the last step; two of them before the rival falls.
    std::vector<std::string> heights, expected;
    for (const std::string& line : log)
    {
        if (line.rfind("duel crate height ", 0) == 0)
        {
            heights.push_back(line);
        }
    }
    for (int step = 1; step <= QzSampleDuelCrateSteps; ++step)
    {
        expected.push_back("duel crate height " + std::to_string(int(step * QzSampleDuelCrateStep * 100.0f + 0.5f)));
    }
    EXPECT_EQ(heights, expected);
    EXPECT_GE(std::count_if(log.begin(), dying, [](const std::string& l) { return l.rfind("duel crate", 0) == 0; }), 2)
        << "the rival falls after the second swing";

    // Not before play: the start cinematic's bars are over the level.
    for (int f = scArrivalFirstShot; f <= scArrivalLastShot; f += scShotStep)
    {
        Picture p;
        ASSERT_TRUE(readPng(shot(work / "run0", "arrival", f), p)) << f;
        EXPECT_FALSE(childShows(p) && !barShows(p)) << "the level shows in the start cinematic, frame " << f;
    }
    int shown = -1, gone = -1;
    for (int f = scFirstShot; f <= scLastShot; f += scShotStep)
    {
        Picture p;
        ASSERT_TRUE(readPng(shot(work / "run0", "play", f), p)) << f;
        if (shown < 0 && childShows(p) && !barShows(p))
        {
            shown = f;
            EXPECT_TRUE(rivalShows(p)) << "the rival stands as the level shows, frame " << f;
        }
        if (shown >= 0 && gone < 0 && !rivalShows(p))
        {
            gone = f;
        }
        if (gone >= 0)
        {
            EXPECT_FALSE(rivalShows(p)) << "gone for good, frame " << f;
        }
    }
    ASSERT_GE(shown, scFirstShot) << "the level never showed";
    ASSERT_GT(gone, 0) << "the rival still stands at frame " << scLastShot;
    // Its 10 hit points: the first blow's 2, three burns of 1 before the
    // second blow (each blow starts the burn's timer again), its 2, and the
    // third burn after it finishes the rival, a swing and three burns after
    // the first blow (30 frames a second; a burn waits for the frame its
    // timer reaches the interval). Blows alone would take four swings.
    const int swingFrames = QzSampleSwingMs * 30 / 1000;
    const int burnFrames = int(QzSampleDuelDotInterval * 30.0f) + 1;
    static_assert(2 * QzSampleSlashDamage + 2 * QzSampleDuelDotCount * QzSampleDuelDotAmount == 10);
    const int fallsAfter = swingFrames + QzSampleDuelDotCount * burnFrames;
    EXPECT_GE(gone - shown, fallsAfter - scShotStep - burnFrames) << "shown at " << shown << ", gone at " << gone;
    EXPECT_LE(gone - shown, fallsAfter + swingFrames + 2 * scShotStep) << "shown at " << shown << ", gone at " << gone;
    EXPECT_LT(gone - shown, 4 * swingFrames - scShotStep) << "earlier than by blows alone";
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
