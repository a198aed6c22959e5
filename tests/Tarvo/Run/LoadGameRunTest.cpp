// A save on the flash, made by the save writer, shows in the front end's Load
// Game screen, and choosing it loads the game it holds: the child back at the
// story level's save point, free to walk on from there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "RunTarvo.h"
#include "support/SaveFileWriter.h"

namespace
{
using namespace tarvorun;

// Frames from the front end's start; then from the loaded child's placing,
// which loads (on the clock, not on frames) leave at no fixed frame.
constexpr int scListShot = scTitlePress + 140;
constexpr int scLevelShot = 2;

// The slot row's dark ink on its cream background.
int rowText(const Picture& frame, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1)
{
    int count = 0;
    for (uint32_t y = y0; y < y1 && y < frame.mHeight; ++y)
    {
        for (uint32_t x = x0; x < x1 && x < frame.mWidth; ++x)
        {
            const uint8_t* p = &frame.mRgba[(size_t(y) * frame.mWidth + x) * 4];
            count += p[0] < 90 && p[1] < 80 && p[2] < 60;
        }
    }
    return count;
}

TEST(TarvoRun, LoadGameListsTheSaveOnTheFlashAndLoadsIt)
{
    const fs::path work = fs::path(testing::TempDir()) / ("load-game-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "flash");
    {
        const std::vector<uint8_t> save = SaveFileWriter()
                                              .level("MansionD")
                                              .spawnId(1)
                                              .character(2)
                                              .chapter(3)
                                              .times(5400.0f, 5400.0f)
                                              .quests(40)
                                              .write();
        std::ofstream out(work / "flash" / "thorn01.sav", std::ios::binary);
        out.write(reinterpret_cast<const char*>(save.data()), std::streamsize(save.size()));
    }
    {
        std::ofstream input(work / "input.txt");
        writeToFrontEnd(input);
        press(input, scTitlePress, "a");
        // New Game, then Load Game, and the first slot.
        press(input, scTitlePress + 60, "down");
        press(input, scTitlePress + 80, "a");
        press(input, scTitlePress + 180, "a");
        shotAt(input, scListShot, "front-end");
        // Put back by the far wall, the child walks ahead and a little left
        // (the camera looks along the rooms) through the far doorway.
        after(input, "back at the save point");
        shotAt(input, scLevelShot, "level");
        hold(input, 30, "stick=-0.3,0.7");
        after(input, "way on taken");
        endAt(input, 5);
    }
    const pid_t run = start({TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash", (work / "flash").string(),
                             "--headless", "--frames", std::to_string(scFrameLimit), "--input",
                             (work / "input.txt").string(), "--shots", (work / "shots").string()},
                            "", work / "run.log");
    ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work / "run.log";

    Picture list, level;
    ASSERT_TRUE(readPng(shot(work / "shots", "front-end", scListShot), list));
    ASSERT_TRUE(readPng(shot(work / "shots", "level", scLevelShot), level));
    // The save's row (its paper ends at x 579, inside the dialog): its play
    // time (01:30) at the right of its last line.
    EXPECT_GT(rowText(list, 440, 575, 150, 170), 100);
    EXPECT_EQ(rowText(list, 440, 575, 110, 145), 0) << "the first lines end further left";
    EXPECT_EQ(rowText(level, 440, 575, 150, 170), 0) << "the level replaced the list";

    // Choosing the slot leaves the front end for the saved game's level,
    // without the new game's difficulty and brightness screens.
    const std::vector<std::string> log = lines(work / "run.log");
    const auto at = [&log](const std::string& text)
    {
        for (size_t i = 0; i < log.size(); ++i)
        {
            if (log[i].find(text) != std::string::npos)
            {
                return int(i);
            }
        }
        return -1;
    };
    const int unloaded = at("ClLevel: Unloading shell");
    ASSERT_GE(unloaded, 0);
    EXPECT_GT(at("ClLevel: Loading MansionD"), unloaded);
    // The save's respawn id puts the child at the save point, and it walks
    // on from there into the way on.
    const int back = at("back at the save point");
    ASSERT_GT(back, at("ClLevel: Loading MansionD"));
    EXPECT_GT(at("way on taken"), back) << "the child could not walk away from the save point";
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
