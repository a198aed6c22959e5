// What the player sees when the disc or the flash lets the game down: a story
// level that cannot load, a damaged save. Each gives a notice to dismiss and
// the front end's menu again, never an ended game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "RunPictures.h"
#include "RunSaves.h"
#include "RunTarvo.h"
#include "SampleGame/SampleLevels.h"
#include "support/SaveFileWriter.h"

namespace
{
using namespace tarvorun;

// The message box's cream page and its dark text.
bool cream(const uint8_t* p)
{
    return p[0] > 245 && p[1] > 245 && p[2] > 225;
}
bool dark(const uint8_t* p)
{
    return p[0] < 90 && p[1] < 90 && p[2] < 90;
}
// The main menu's light text on the front end's blue.
bool light(const uint8_t* p)
{
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

// The notice: a cream box across the middle with lines of dark text.
bool showsNotice(const Picture& frame)
{
    return countPixels(frame, 100, 540, 240, 250, cream) > 3000 && countPixels(frame, 100, 540, 200, 245, dark) > 300;
}
// The main menu: its entries' light text below the middle, no box over it.
bool showsMenu(const Picture& frame)
{
    return countPixels(frame, 100, 540, 240, 250, cream) == 0 && countPixels(frame, 250, 390, 295, 430, light) > 800;
}

int find(const std::vector<std::string>& log, const std::string& text, int from = 0)
{
    for (size_t i = size_t(from); i < log.size(); ++i)
    {
        if (log[i].find(text) != std::string::npos)
        {
            return int(i);
        }
    }
    return -1;
}

fs::path copyDisc(const fs::path& work)
{
    const fs::path disc = work / "disc";
    fs::copy(TARVO_SAMPLE_DISC, disc, fs::copy_options::recursive);
    return disc;
}

void truncate(const fs::path& file, size_t size)
{
    fs::resize_file(file, size);
}

// New Game as `writeToMovie` starts it; the story level fails after the
// first chapter's movie, the front end comes back with the notice (frames
// from its level's start again), A dismisses it.
constexpr int scNoticeShot = 100;
constexpr int scDismiss = scNoticeShot + 20;
constexpr int scMenuShot = scNoticeShot + 60;

TEST(TarvoRun, AStoryLevelThatCannotLoadGivesANoticeOnTheFrontEnd)
{
    struct Case
    {
        const char* mName;
        const char* mFile;
        const char* mLine;
    };
    const Case cases[] = {
        {"wad", "ww/Wads/MansionD.wad", "QzAssetRepository: ERROR: "},
        {"world", "ww/Worlds/MansionD.wor", "ClWorld: *** Error: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const fs::path work =
            fs::path(testing::TempDir()) / ("failed-level-" + std::string(c.mName) + "-" + std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work / "flash");
        const fs::path disc = copyDisc(work);
        truncate(disc / c.mFile, 3000);
        {
            std::ofstream input(work / "input.txt");
            writeToMovie(input);
            after(input, "ClGameModePlay: ERROR: the level MansionD cannot be played");
            after(input, "ClLevel: Stabilized");
            press(input, scDismiss, "a");
            shotsAt(input, {scNoticeShot, scMenuShot}, "front-end");
            endAt(input, scMenuShot + 9);
        }
        const pid_t run = start({TARVO_EXECUTABLE, "--disc", disc.string(), "--flash", (work / "flash").string(),
                                 "--headless", "--frames", std::to_string(scFrameLimit), "--input",
                                 (work / "input.txt").string(), "--shots", (work / "shots").string()},
                                "", work / "run.log");
        ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work / "run.log";

        const std::vector<std::string> log = lines(work / "run.log");
        const int refused = find(log, c.mLine);
        const int failed = find(log, "ClGameModePlay: ERROR: the level MansionD cannot be played");
        EXPECT_GE(refused, 0);
        EXPECT_GT(failed, refused);
        EXPECT_GT(find(log, "ClLevel: Loading shell", failed), failed) << "the front end is loaded again";
        EXPECT_GE(find(log, "the level shell was running"), 0);

        Picture notice, menu;
        ASSERT_TRUE(readPng(shot(work / "shots", "front-end", scNoticeShot), notice));
        ASSERT_TRUE(readPng(shot(work / "shots", "front-end", scMenuShot), menu));
        EXPECT_TRUE(showsNotice(notice));
        EXPECT_TRUE(showsMenu(menu)) << "A dismissed the notice";
        if (!HasFailure())
        {
            fs::remove_all(work);
        }
    }
}
} // namespace

namespace
{
// Frames from the front end's start.
constexpr int scListShot = scTitlePress + 160;
constexpr int scPickDamaged = scTitlePress + 180;
constexpr int scSaveNoticeShot = scTitlePress + 250;
constexpr int scSaveDismiss = scTitlePress + 300;
constexpr int scSaveMenuShot = scTitlePress + 340;
constexpr int scLoadAgain = scTitlePress + 360;
constexpr int scListAgainShot = scTitlePress + 420;
constexpr int scPickGood = scTitlePress + 460;
constexpr int scGoodLevelShot = scTitlePress + 660;

TEST(TarvoRun, ADamagedSaveGivesANoticeAndTheGoodSaveStillLoads)
{
    const fs::path work = fs::path(testing::TempDir()) / ("damaged-save-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "flash");
    // A save whose payload changed after it was summed, the good save, and a
    // save cut short on the flash.
    writeFile(work / "flash" / "thorn00.sav", damagedSave());
    writeFile(work / "flash" / "thorn01.sav", SaveFileWriter().level("MansionD").character(2).chapter(1).write());
    std::vector<uint8_t> cut = SaveFileWriter().level("MansionD").record(1, 2).write();
    cut.resize(40);
    writeFile(work / "flash" / "thorn02.sav", cut);
    {
        std::ofstream input(work / "input.txt");
        writeToFrontEnd(input);
        press(input, scTitlePress, "a");
        // Load Game, the first slot; A on the notice; Load Game again and
        // the second slot.
        press(input, scTitlePress + 60, "down");
        press(input, scTitlePress + 80, "a");
        press(input, scPickDamaged, "a");
        press(input, scSaveDismiss, "a");
        press(input, scLoadAgain, "a");
        press(input, scPickGood - 20, "down");
        press(input, scPickGood, "a");
        shotsAt(input, {scListShot, scSaveNoticeShot, scSaveMenuShot, scListAgainShot, scGoodLevelShot}, "front-end");
        endAt(input, scGoodLevelShot + 9);
    }
    const pid_t run = start({TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash", (work / "flash").string(),
                             "--headless", "--frames", std::to_string(scFrameLimit), "--input",
                             (work / "input.txt").string(), "--shots", (work / "shots").string()},
                            "", work / "run.log");
    ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work / "run.log";

    Picture notice, menu;
    ASSERT_TRUE(readPng(shot(work / "shots", "front-end", scSaveNoticeShot), notice));
    ASSERT_TRUE(readPng(shot(work / "shots", "front-end", scSaveMenuShot), menu));
    EXPECT_TRUE(showsNotice(notice));
    EXPECT_TRUE(showsMenu(menu)) << "A dismissed the notice";

    const std::vector<std::string> log = lines(work / "run.log");
    EXPECT_GE(find(log, "Storage save refused: checksum"), 0);
    // Only the good save started the level.
    const int loaded = find(log, "ClLevel: Loading MansionD");
    EXPECT_GE(loaded, 0);
    EXPECT_EQ(find(log, "ClLevel: Loading MansionD", loaded + 1), -1);
    EXPECT_GE(find(log, "the level MansionD was running"), 0);
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace

namespace
{
// The Cellar's script names its goblin's look, "CellarGoblin", which this
// disc's wad holds under another name: the level plays on without the
// goblin's figure, saying so once.
TEST(TarvoRun, ALookTheScriptNamesThatIsMissingLeavesTheLevelPlaying)
{
    const fs::path work = fs::path(testing::TempDir()) / ("missing-look-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path disc = copyDisc(work);
    writeFile(disc / "ww" / "Wads" / "Cellar.wad", QzSampleCellarWad("CellarGoblinGone"));
    const int shown = scLevelStart + 160;
    {
        std::ofstream input(work / "input.txt");
        writeToLevel(input, "Cellar");
        shotAt(input, shown, "level");
        endAt(input, shown + 9);
    }
    std::vector<std::string> arguments = levelRun(work, "cellar", "Cellar");
    arguments[2] = disc.string();
    const pid_t run = start(arguments, "", work / "run.log");
    ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work / "run.log";

    const std::vector<std::string> log = lines(work / "run.log");
    const int warned = find(log, "ClActorInitData: WARNING: no asset collection 0x8C551634 CellarGoblin loaded");
    EXPECT_GE(warned, 0);
    EXPECT_EQ(find(log, "ClActorInitData: WARNING", warned + 1), -1) << "said once";
    EXPECT_GE(find(log, "the level Cellar was running"), 0);
    // The child stands in the room: its dark coat in the middle of the frame.
    Picture frame;
    ASSERT_TRUE(readPng(shot(work / "cellar", "level", shown), frame));
    EXPECT_GT(
        countPixels(frame, 280, 360, 380, 470, [](const uint8_t* p) { return p[0] < 40 && p[1] < 40 && p[2] < 80; }),
        1500);
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
