// The follow camera through the story level's doorways: the child stays in
// the picture. The camera looks down on the child from inside the room it
// sees, its own sweep from the point it looks at keeping it off the walls,
// and crosses into the next room through the doorway.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RunPictures.h"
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

// Looks `stem`-NNNNNN from `first` to `last`, `step` frames apart; the run
// ends with the last.
void lookAndEnd(std::ostream& out, const std::string& stem, int first, int last, int step)
{
    for (int f = first; f <= last; f += step)
    {
        shotAt(out, f, stem);
    }
    endAt(out, last);
}

void writeScript(const fs::path& path)
{
    std::ofstream out(path);
    writeToPlay(out);
    writeWalkToTheThirdRoom(out, scWalk);
    lookAndEnd(out, "walk", scFirstLook, scLastLook, 10);
}

// A headless run of the story level with the input `write` gives, in `work`;
// then the child in every look `stem`-NNNNNN from `first` to `last`, `step`
// frames apart.
void expectTheChildInEveryLook(const std::string& name, void (*write)(const fs::path&), const std::string& stem,
                               int first, int last, int step)
{
    const fs::path work = fs::path(testing::TempDir()) / (name + "-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    write(work / "input.txt");
    ASSERT_EQ(finish(start(inStoryLevel(runArguments(work, "run", "input.txt")), "", work / "run.log"),
                     std::chrono::seconds(600)),
              0)
        << "see " << work;
    for (int f = first; f <= last; f += step)
    {
        Picture picture;
        ASSERT_TRUE(readPng(shot(work / "run", stem, f), picture)) << f;
        EXPECT_GT(childPixels(picture), 100) << "the child in the picture at frame " << f << "; see " << work;
    }
    if (!testing::Test::HasFailure())
    {
        fs::remove_all(work);
    }
}

TEST(TarvoRun, TheFollowCameraKeepsTheChildInViewThroughTheDoorways)
{
    expectTheChildInEveryLook("camera-walls-run", writeScript, "walk", scFirstLook, scLastLook, 10);
}

// From play's start, D held for 2 s walks the child sideways of the view,
// round the camera (the stick is read relative to it) and against the first
// doorway's jamb; W then runs it through the doorway, over the second room
// and into its far corner, where it stays against the walls. A look every 5
// frames.
constexpr int scSidewaysEnd = scPlay + 60;
constexpr int scOnEnd = scSidewaysEnd + 240;
constexpr int scLastSideLook = scOnEnd + 40;

void writeSidewaysThenOn(const fs::path& path)
{
    std::ofstream out(path);
    writeToPlay(out);
    hold(out, scPlay, "stick=1,0");
    hold(out, scSidewaysEnd, "stick=0,1");
    hold(out, scOnEnd);
    lookAndEnd(out, "side", scPlay, scLastSideLook, 5);
}

TEST(TarvoRun, TheFollowCameraKeepsTheChildInViewWalkedSidewaysThenOnThroughTheDoorway)
{
    expectTheChildInEveryLook("camera-sideways-run", writeSidewaysThenOn, "side", scPlay, scLastSideLook, 5);
}

// The playthrough's walk to the second room's high step, 2.4 from the room's
// north wall; there the d-pad turns the view left for 3 s, then right for
// 3 s, sweeping the camera's wanted place behind the north wall and back. A
// look every 5 frames.
constexpr int scTurnFrom = scWalk + scAtTheHighStep + 3;
constexpr int scTurnBack = scTurnFrom + 180;
constexpr int scTurnEnd = scTurnBack + 180;

void writeTurnByTheNorthWall(const fs::path& path)
{
    std::ofstream out(path);
    writeToPlay(out);
    writeWalkToTheHighStep(out, scWalk);
    hold(out, scTurnFrom, "left");
    hold(out, scTurnBack, "right");
    hold(out, scTurnEnd);
    lookAndEnd(out, "turn", scTurnFrom, scTurnEnd, 5);
}

TEST(TarvoRun, TheFollowCameraKeepsTheChildInViewTurnedWithTheDpadByAWall)
{
    expectTheChildInEveryLook("camera-turn-run", writeTurnByTheNorthWall, "turn", scTurnFrom, scTurnEnd, 5);
}
} // namespace
