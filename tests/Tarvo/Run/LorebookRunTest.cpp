// The lorebook in the story level: + opens the pause book, 2 three times
// turns past the options, quests and character sections to the lorebook. Its
// left page lists the pages the story has opened by their titles, one row
// each: the mansion and the garden (the story's chapter has begun) and the
// goblins (the duel's rival fell before play started); its right page shows
// the first of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "QzMath/ClSymbol.h"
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
    const pid_t run = start(
        inStoryLevel({TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash", (work / "flash").string(), "--headless",
                      "--frames", std::to_string(scFrameLimit), "--input", (work / "input.txt").string(), "--shots",
                      (work / "shots").string(), "--store-dump", (work / "store.txt").string()}),
        "", work / "run.log");
    ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work;
    for (const std::string& line : lines(work / "run.log"))
    {
        EXPECT_EQ(line.find("Lorebook"), std::string::npos) << line;
        EXPECT_EQ(line.find("GuideLayout"), std::string::npos) << line;
    }
    // What opens the pages: the chapter and the fallen rival.
    EXPECT_EQ(storeValue(work / "store.txt", QzMakeSymbol("/Story/Chapter")), 1);
    EXPECT_EQ(storeValue(work / "store.txt", QzMakeSymbol("/Game/KillCounts/Goblin")), 1);

    Picture quests, lorebook;
    ASSERT_TRUE(readPng(shot(work / "shots", "play", scQuestShot), quests));
    ASSERT_TRUE(readPng(shot(work / "shots", "play", scLorebookShot), lorebook));
    // One row of ink for each of the three pages, none below them; the quest
    // section's list, with no quests, is bare in the same places.
    const struct
    {
        uint32_t mTop, mBottom;
        bool mFilled;
    } rows[] = {{199, 215, true}, {231, 247, true}, {263, 279, true}, {295, 311, false}};
    for (const auto& row : rows)
    {
        EXPECT_EQ(inkIn(lorebook, 72, row.mTop, 165, row.mBottom) > 20, row.mFilled) << row.mTop;
        EXPECT_EQ(inkIn(quests, 72, row.mTop, 165, row.mBottom), 0) << row.mTop;
    }
    // The right page's title, of the first page.
    EXPECT_GT(inkIn(lorebook, 395, 130, 530, 158), 40);
    EXPECT_EQ(inkIn(quests, 395, 130, 530, 158), 0);
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
