// The "Cellar" level: a goblin waits, then walks its chain of markers over
// the level's navigation mesh from the first room to the third, each
// marker's script logging its success (the first switches the follow camera
// to the level's row, which fades the child); then it follows the child back
// and fights it; the child's blow knocks it down and its kill move finishes
// it where it lies, and it fades away. Two runs show the same frames and log
// the same lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "RunTarvo.h"
#include "SampleGame/SampleCellar.h"

namespace
{
using namespace tarvorun;

// Frames from the level's start (it shows from `scLevelStart`). Before the
// patrol, the goblin out of view and the child opaque.
constexpr int scBefore = scLevelStart + 60;
// The goblin crossing the first room towards its first marker.
constexpr int scCrossing = scLevelStart + 160;
// Back beside the child, fighting it, the child faded.
constexpr int scFighting = scLevelStart + 840;
// Finished and faded away.
constexpr int scGone = scLevelStart + 1059;

void writeCellar(std::ostream& out)
{
    writeToLevel(out, "Cellar");
    // A blow at the goblin, then the kill move while it lies (once a second
    // has passed since the child's blow, which it may not repeat sooner).
    press(out, scFighting, "b");
    press(out, scFighting + 40, "up");
    shotsAt(out, {scBefore, scCrossing, scFighting, scGone}, "level");
    endAt(out, scGone);
}

// The lines of the level's script: the goblin's, its markers', the camera's and the child's.
std::vector<std::string> cellarLines(const fs::path& log)
{
    std::vector<std::string> out;
    for (const std::string& line : lines(log))
    {
        if (line.rfind("patroller ", 0) == 0 || line.rfind("marker ", 0) == 0 || line.rfind("child ", 0) == 0 ||
            line == "fade camera on")
        {
            out.push_back(line);
        }
    }
    return out;
}

// The goblin's bright green (the grass's is darker).
int goblinPixels(const Picture& p)
{
    int n = 0;
    for (uint32_t y = 0; y < p.mHeight; y += 4)
    {
        for (uint32_t x = 0; x < p.mWidth; x += 4)
        {
            const uint8_t* c = &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
            n += c[1] >= 185 && c[0] >= 55 && c[2] >= 55 && c[1] > c[0] + 40 && c[1] > c[2] + 40;
        }
    }
    return n;
}

TEST(TarvoRun, TheCellarGoblinWalksItsMarkersFollowsTheChildFightsAndIsFinished)
{
    const fs::path work = fs::path(testing::TempDir()) / ("cellar-run-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream input(work / "input.txt");
        writeCellar(input);
    }
    pid_t runs[2];
    for (int r = 0; r < 2; ++r)
    {
        const std::string name = "run" + std::to_string(r);
        runs[r] = start(levelRun(work, name, "Cellar"), "", work / (name + ".log"));
    }
    for (pid_t run : runs)
    {
        ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work;
    }
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt")) << "the same input gives the same frames";
    const std::vector<std::string> logged = cellarLines(work / "run0.log");
    EXPECT_EQ(logged, cellarLines(work / "run1.log"));
    // Each marker's script hears its success and the chain moves on; with
    // none left the goblin follows the child and fights it once close.
    const std::vector<std::string> expected = {
        "patroller Wait",  "child Loco",       "patroller Patrol",       "marker 1 reached",
        "fade camera on",  "marker 2 reached", "marker 3 reached",       "patroller Follow",
        "patroller Fight", "child Attack",     "patroller knocked down", "child Loco",
        "child Killmove",  "patroller dying",  "patroller Down",         "child Loco"};
    EXPECT_EQ(logged, expected);
    Picture before, crossing, fighting, gone;
    ASSERT_TRUE(readPng(shot(work / "run0", "level", scGone), gone));
    ASSERT_TRUE(readPng(shot(work / "run0", "level", scBefore), before));
    ASSERT_TRUE(readPng(shot(work / "run0", "level", scCrossing), crossing));
    ASSERT_TRUE(readPng(shot(work / "run0", "level", scFighting), fighting));
    // A swaying grass tip may catch the goblin's green now and then; the
    // goblin itself shows in far more.
    EXPECT_LT(goblinPixels(before), 8);
    EXPECT_GT(goblinPixels(crossing), 40);
    EXPECT_GT(goblinPixels(fighting), 40);
    EXPECT_LT(goblinPixels(gone), 8);
    // The child's dark body, opaque before the level's camera takes over,
    // shows the lit floor through it after.
    const auto at = [](const Picture& p) { return &p.mRgba[(size_t(400) * p.mWidth + 320) * 4]; };
    const uint8_t* opaque = at(before);
    const uint8_t* faded = at(fighting);
    EXPECT_TRUE(opaque[0] < 30 && opaque[1] < 30 && opaque[2] > opaque[0] + 10)
        << int(opaque[0]) << "," << int(opaque[1]) << "," << int(opaque[2]);
    EXPECT_GT(int(faded[0]) + int(faded[1]), int(opaque[0]) + int(opaque[1]) + 40)
        << int(faded[0]) << "," << int(faded[1]) << "," << int(faded[2]);
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
