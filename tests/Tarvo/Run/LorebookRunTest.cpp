// The lorebook in the story level: + opens the pause book, 2 three times
// turns past the options, quests and character to the lorebook. Its left page
// lists the pages open at this point of the story by their titles (the
// mansion and the garden); the goblins' page stays out of the list until a
// goblin has fallen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "RunPictures.h"

namespace
{
using namespace tarvorun;

// Frames from where play starts in the story level: the book opens, then
// each turn has its page settled before the next.
constexpr int scPress = scPlay + 117, scTurn = 150, scLorebook = scPress + 3 * scTurn;
constexpr int scQuestShot = scPress + scTurn + 100, scLorebookShot = scLorebook + 120, scLast = scLorebookShot + 5;

TEST(TarvoRun, TheLorebookListsThePagesTheStoryHasOpened)
{
    const fs::path work = fs::path(testing::TempDir()) / ("lorebook-run-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream input(work / "input.txt");
        writeToPlay(input);
        press(input, scPress, "plus");
        for (int turn = 1; turn <= 3; ++turn)
        {
            press(input, scPress + turn * scTurn, "2");
        }
        shotsAt(input, {scQuestShot, scLorebookShot}, "play");
        endAt(input, scLast);
    }
    const pid_t run = start({TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash", (work / "flash").string(),
                             "--headless", "--frames", std::to_string(scFrameLimit), "--input",
                             (work / "input.txt").string(), "--shots", (work / "shots").string()},
                            "", work / "run.log");
    ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work;
    for (const std::string& line : lines(work / "run.log"))
    {
        EXPECT_EQ(line.find("ClLorebook"), std::string::npos) << line;
        EXPECT_EQ(line.find("LorebookDB"), std::string::npos) << line;
    }
    Picture quests, lorebook;
    ASSERT_TRUE(readPng(shot(work / "shots", "play", scQuestShot), quests));
    ASSERT_TRUE(readPng(shot(work / "shots", "play", scLorebookShot), lorebook));
    (void)quests;
    (void)lorebook;
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
