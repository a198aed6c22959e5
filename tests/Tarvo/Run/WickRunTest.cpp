// The wick on the first room's far wall, as a run shows it: the second
// stone the level's script lobs strikes it, and its script brings in the
// crate placed before it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using namespace tarvorun;

// The second stone leaves 28 s after the level's set-up (about play's
// start), after the other runs' looks at the first room, and flies under a
// second.
constexpr int scFirstShot = scPlay + 796;
constexpr int scLastShot = scPlay + 956;
constexpr int scShotStep = 4;
// Where the crate's lid shows, behind the flaming crate's left end, and how
// much of it (some 1200 pixels once it is there, none before).
constexpr uint32_t scLidX0 = 70, scLidX1 = 135, scLidY0 = 252, scLidY1 = 290;
constexpr int scLidShown = 300;

// Pixels of the brought crate's sunlit plank lid, in the part of the follow
// camera's view where it stands (left of the child, before the far wall).
int lidPixels(const Picture& frame)
{
    int count = 0;
    for (uint32_t y = scLidY0; y < scLidY1 && y < frame.mHeight; ++y)
    {
        for (uint32_t x = scLidX0; x < scLidX1 && x < frame.mWidth; ++x)
        {
            const uint8_t* p = &frame.mRgba[(size_t(y) * frame.mWidth + x) * 4];
            count += p[0] > 150 && p[1] > 80 && p[1] < 150 && p[2] < 115;
        }
    }
    return count;
}

TEST(TarvoRun, TheSecondStoneStrikesTheWickAndItsScriptBringsInACrateTheSameWayInTwoRuns)
{
    const fs::path work = fs::path(testing::TempDir()) / ("wick-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream input(work / "input.txt");
        writeToPlay(input);
        for (int f = scFirstShot; f <= scLastShot; f += scShotStep)
        {
            shotAt(input, f, "play");
        }
        endAt(input, scLastShot);
    }
    ASSERT_TRUE(runTwice(work, std::chrono::seconds(600), inStoryLevel())) << "see " << work;
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt")) << "the runs do not repeat their frames";
    int struck = 0;
    for (const std::string& line : lines(work / "run0.log"))
    {
        struck += line.find("wick struck") != std::string::npos;
    }
    EXPECT_EQ(struck, 1) << "the wick's \"StruckByProjectile\", once for the stone's one strike";

    // Absent until the strike, there from then on.
    int shown = 0;
    for (int f = scFirstShot; f <= scLastShot; f += scShotStep)
    {
        Picture frame;
        ASSERT_TRUE(readPng(shot(work / "run0", "play", f), frame)) << f;
        const int lid = lidPixels(frame);
        if (!shown && lid > scLidShown)
        {
            shown = f;
        }
        if (shown)
        {
            EXPECT_GT(lid, scLidShown) << "the crate stays, frame " << f;
        }
        else
        {
            EXPECT_EQ(lid, 0) << "no crate before the strike, frame " << f;
        }
    }
    EXPECT_GT(shown, scFirstShot + 4 * scShotStep) << "the crate before the stone";
    EXPECT_LT(shown, scLastShot - 4 * scShotStep) << "no crate, or only at the end";
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
