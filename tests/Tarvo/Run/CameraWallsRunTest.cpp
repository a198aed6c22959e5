// The follow camera through the story level's doorways: the child stays in
// the picture. The camera looks down on the child from inside the room it
// sees, its own sweep from the point it looks at keeping it off the walls,
// and crosses into the next room through the doorway.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RunTarvo.h"

namespace
{
using namespace tarvorun;

// The playthrough's walk from play's start: into the second room, up the
// low step and off it, turning to the next doorway and through it into the
// third room, the camera turned with the d-pad on the way; a look every 10
// frames from the first turn on.
constexpr int scWalk = scPlay + 472;
constexpr int scFirstLook = scWalk - 30;
constexpr int scLastLook = scWalk + scInTheThirdRoom;

void writeScript(const fs::path& path)
{
    std::ofstream out(path);
    writeToPlay(out);
    writeWalkToTheThirdRoom(out, scWalk);
    for (int f = scFirstLook; f <= scLastLook; f += 10)
    {
        shotAt(out, f, "walk");
    }
    endAt(out, scLastLook);
}

// The child's dark blue body, every other pixel of every other row.
int childPixels(const Picture& p)
{
    int count = 0;
    for (uint32_t y = 0; y < p.mHeight; y += 2)
    {
        for (uint32_t x = 0; x < p.mWidth; x += 2)
        {
            const uint8_t* c = &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
            count += c[2] > c[0] + 10 && c[2] > c[1] + 10 && c[2] < 120;
        }
    }
    return count;
}

TEST(TarvoRun, TheFollowCameraKeepsTheChildInViewThroughTheDoorways)
{
    const fs::path work = fs::path(testing::TempDir()) / ("camera-walls-run-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    writeScript(work / "input.txt");
    ASSERT_EQ(finish(start(inStoryLevel(runArguments(work, "run", "input.txt")), "", work / "run.log"),
                     std::chrono::seconds(600)),
              0)
        << "see " << work;
    for (int f = scFirstLook; f <= scLastLook; f += 10)
    {
        Picture picture;
        ASSERT_TRUE(readPng(shot(work / "run", "walk", f), picture)) << f;
        EXPECT_GT(childPixels(picture), 200) << "the child in the picture at frame " << f;
    }
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
