#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RunTarvo.h"

namespace
{
using namespace tarvorun;

// From play's start in the story level (`scPlay`), the d-pad's right
// turns the camera for 80 frames, 1 swings it back behind the character, and
// the left turns it the other way past the walls.
constexpr int scFollow = scPlay + 472;
constexpr int scTurned = scFollow + 90;
constexpr int scBehind = scFollow + 180;
constexpr int scByTheWall = scFollow + 300;

void writeScript(const fs::path& path)
{
    std::ofstream out(path);
    writeToPlay(out);
    shotAt(out, scFollow, "play");
    hold(out, scFollow + 10, "right");
    shotAt(out, scTurned, "play");
    hold(out, scTurned);
    hold(out, scFollow + 120, "1");
    hold(out, scFollow + 125);
    shotAt(out, scBehind, "play");
    hold(out, scFollow + 200, "left");
    shotAt(out, scByTheWall, "play");
    hold(out, scByTheWall);
    endAt(out, scFollow + 319);
}

const uint8_t* at(const Picture& p, uint32_t x, uint32_t y)
{
    return &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
}

// The figure stands where the player's character does: its blue body.
bool figureAt(const Picture& p, uint32_t x, uint32_t y)
{
    const uint8_t* c = at(p, x, y);
    return c[2] > c[0] + 10 && c[2] > c[1] + 10 && c[2] < 120;
}

bool crateTopAt(const Picture& p, uint32_t x, uint32_t y)
{
    const uint8_t* c = at(p, x, y);
    return c[0] > 150 && c[1] < c[0] * 0.8 && c[2] < c[1];
}

// Sky in the lower half would be the world beyond a wall.
int skyBelowTheWalls(const Picture& p)
{
    int count = 0;
    for (uint32_t y = p.mHeight / 2; y < p.mHeight; ++y)
    {
        for (uint32_t x = 0; x < p.mWidth; ++x)
        {
            const uint8_t* c = at(p, x, y);
            // Not the figure's blue, nor the swordsman's steel blade (grey, far redder).
            const bool sky = c[2] > 180 && c[1] > 120 && c[2] > c[0] + 40 && c[0] < 130;
            // The figure's edge blends its blue with the floor: not sky.
            bool byFigure = false;
            for (int dy = -1; dy <= 1 && sky && !byFigure; ++dy)
            {
                for (int dx = -1; dx <= 1 && !byFigure; ++dx)
                {
                    const int nx = int(x) + dx, ny = int(y) + dy;
                    byFigure = nx >= 0 && ny >= 0 && nx < int(p.mWidth) && ny < int(p.mHeight) &&
                               figureAt(p, uint32_t(nx), uint32_t(ny));
                }
            }
            count += sky && !byFigure;
        }
    }
    return count;
}

TEST(TarvoRun, TheCameraFollowsThePlayerTurnsUnderTheStickAndSwingsBackBehind)
{
    // A folder of its own: runs of other checkouts on the machine share the temporary folder.
    const fs::path work = fs::path(testing::TempDir()) / ("camera-run-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    writeScript(work / "input.txt");
    ASSERT_TRUE(runTwice(work, std::chrono::seconds(600), inStoryLevel())) << "see " << work;
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt")) << "the same input gives the same frames";

    Picture follow, turned, behind, wall;
    ASSERT_TRUE(readPng(shot(work / "run0", "play", scFollow), follow));
    ASSERT_TRUE(readPng(shot(work / "run0", "play", scTurned), turned));
    ASSERT_TRUE(readPng(shot(work / "run0", "play", scBehind), behind));
    ASSERT_TRUE(readPng(shot(work / "run0", "play", scByTheWall), wall));
    // From behind: the character in the middle, the crate to its left.
    EXPECT_TRUE(figureAt(follow, 320, 420));
    EXPECT_TRUE(crateTopAt(follow, 200, 300));
    // Turned round it: still in the middle, the crate gone from its place.
    EXPECT_TRUE(figureAt(turned, 320, 460));
    EXPECT_FALSE(crateTopAt(turned, 200, 300));
    // The behind control brings the view back behind the character, lower
    // (the swing ends 4.3 above its feet, and the camera rises from there):
    // the crate a little lower to its left.
    EXPECT_TRUE(figureAt(behind, 320, 420));
    EXPECT_TRUE(crateTopAt(behind, 180, 333));
    // Turned past the walls the character stays in view and no wall is seen through
    // (low on its body: struck, it turns its back to the camera and its lit shoulders
    // reach further down).
    EXPECT_TRUE(figureAt(wall, 320, 458));
    for (const Picture* p : {&follow, &turned, &behind, &wall})
    {
        EXPECT_EQ(skyBelowTheWalls(*p), 0);
    }
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
