// The duel on the sample disc: the second swordsman's blade strikes the rival
// goblin once a swing until its hit points run out; its script then has it
// destroyed and freed, and it is gone from the frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "RunTarvo.h"
#include "support/SampleDisc.h"

namespace
{
using namespace tarvorun;

constexpr int scFirstShot = 1956;
constexpr int scLastShot = 2456;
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
        writeStartUp(input);
    }
    std::string frames;
    for (int f = scFirstShot; f <= scLastShot; f += scShotStep)
    {
        frames += (frames.empty() ? "" : ",") + std::to_string(f);
    }
    pid_t runs[2];
    for (int r = 0; r < 2; ++r)
    {
        const std::string name = "run" + std::to_string(r);
        runs[r] = start({TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash", (work / (name + "-flash")).string(),
                         "--headless", "--frames", std::to_string(scLastShot + 1), "--input",
                         (work / "input.txt").string(), "--shots", (work / name).string(), "--shot-frames", frames,
                         "--frame-hashes", (work / (name + ".txt")).string()},
                        "", work / (name + ".log"));
    }
    for (pid_t run : runs)
    {
        ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work;
    }
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt")) << "the same input gives the same frames";

    const std::vector<std::string> log = lines(work / "run0.log");
    const auto dying = std::find(log.begin(), log.end(), "rival dying");
    ASSERT_NE(dying, log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "rival dying"), 1) << "it dies once";
    EXPECT_NE(std::find(dying, log.end(), "rival freed"), log.end()) << "freed once torn down";

    int shown = -1, gone = -1;
    for (int f = scFirstShot; f <= scLastShot; f += scShotStep)
    {
        Picture p;
        ASSERT_TRUE(readPng(shot(work / "run0", f), p)) << f;
        if (shown < 0 && childShows(p))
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
    ASSERT_GT(shown, scFirstShot) << "take the shots earlier";
    ASSERT_GT(gone, 0) << "the rival still stands at frame " << scLastShot;
    // Its 10 hit points last five blows, one a swing: the fifth lands four
    // swings after the first (30 frames a second).
    const int swingFrames = QzSampleSwingMs * 30 / 1000;
    EXPECT_GE(gone - shown, 4 * swingFrames - scShotStep) << "shown at " << shown << ", gone at " << gone;
    EXPECT_LE(gone - shown, 5 * swingFrames + 2 * scShotStep) << "shown at " << shown << ", gone at " << gone;
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
