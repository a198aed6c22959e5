// Scripted Nunchuk input walks the child through the sample level, the
// d-pad turning the camera the stick's heading is taken from: it walks into
// the second room, up the 0.9 step and off it, is stopped by the 1.1 step,
// turns and runs over a health drop and through the next doorway into the
// third room, towards the goblin waiting there, which takes it as
// its target once it sees it and swings its sword at it once it is close; the
// child swings, blocks and, stick held, takes the ready stance, then steps up
// to the goblin and strikes it until it is finished and gone. Two runs show
// the same frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "QzMath/ClSymbol.h"
#include "RunPictures.h"
#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using namespace tarvorun;

// The walk starts some 16 s after play in the story level starts (at
// `scPlay`); the frames below count from there.
constexpr int scWalk = scPlay + 472;
// A shot on the low step, the camera behind the child.
constexpr int scOnStep = scWalk + 155;
// A shot running at the second doorway, the next room through it.
constexpr int scAtTheDoorway = scWalk + 216;
// Shots of the fight: the goblin before the child's last blow, and after it.
constexpr int scBeforeLastBlow = scWalk + 490;
constexpr int scAfterLastBlow = scWalk + 549;

void writeWalkAndFight(std::ostream& out)
{
    writeToPlay(out);
    shotsAt(out, {scOnStep, scAtTheDoorway, scBeforeLastBlow, scAfterLastBlow}, "play");
    endAt(out, scAfterLastBlow);
    writeWalkAndFightSteps(out, scWalk);
}

// The "child ..." lines the level script logs as the child enters its actions.
std::vector<std::string> childActions(const fs::path& log)
{
    std::vector<std::string> out;
    for (const std::string& line : lines(log))
    {
        if (line.rfind("child ", 0) == 0)
        {
            out.push_back(line);
        }
    }
    return out;
}

// The wall's brown, and the floor's tiles (either colour), in a shot.
bool wallAt(const Picture& p, uint32_t x, uint32_t y)
{
    const uint8_t* c = &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
    return c[0] > 110 && c[0] > c[1] + 15 && c[1] > c[2] + 10;
}

bool floorAt(const Picture& p, uint32_t x, uint32_t y)
{
    const uint8_t* c = &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
    return c[1] > 60 && std::abs(int(c[0]) - int(c[1])) < 15 && c[2] + 25 < c[1];
}

// The waiting goblin's once-a-second answers: the name its target has ('' for none).
std::vector<std::string> goblinTargets(const fs::path& log)
{
    std::vector<std::string> out;
    for (const std::string& line : lines(log))
    {
        const size_t open = line.find("('");
        if (line.rfind("goblin target ", 0) == 0 && open != std::string::npos && line.size() >= open + 4)
        {
            out.push_back(line.substr(open + 2, line.size() - open - 4));
        }
    }
    return out;
}

// The waiting goblin's green, lit from behind, anywhere across the middle of the view.
bool goblinShows(const Picture& p)
{
    int n = 0;
    for (uint32_t y = 250; y < 400; y += 6)
    {
        for (uint32_t x = 200; x < 440; x += 4)
        {
            const uint8_t* c = &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
            n += c[1] > c[0] + 15 && c[1] > c[2] + 10;
        }
    }
    return n > 40;
}

int count(const std::vector<std::string>& all, const std::string& line)
{
    int n = 0;
    for (const std::string& l : all)
    {
        n += l == line;
    }
    return n;
}

TEST(TarvoRun, ScriptedInputWalksTheChildUpAndOffAStepAndIntoAFight)
{
    const fs::path work = fs::path(testing::TempDir()) / ("walk-fight-run-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream input(work / "input.txt");
        writeWalkAndFight(input);
    }
    ASSERT_TRUE(
        runTwice(work, std::chrono::seconds(600), inStoryLevel({"--store-dump", (work / "{run}-store.txt").string()})))
        << "see " << work;
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt")) << "the same input gives the same frames";
    const std::vector<std::string> actions = childActions(work / "run0.log");
    EXPECT_EQ(actions, childActions(work / "run1.log"));
    // Standing (the swordsman's blows do not stop it), then the swing and
    // back, the block and the ready stance, where the goblin's slash, turned
    // aside, still throws it back; then three blows at the goblin, the first
    // two cut short by its slashes.
    const std::vector<std::string> expected = {
        "child Loco",   "child Attack",  "child Loco",   "child Block",   "child Ready",  "child TakeHit",
        "child Face",   "child Loco",    "child Attack", "child TakeHit", "child Face",   "child Loco",
        "child Attack", "child TakeHit", "child Face",   "child Loco",    "child Attack", "child Loco"};
    EXPECT_EQ(actions, expected);
    // The waiting goblin has no target until the child comes into its view,
    // then keeps the child.
    const std::vector<std::string> targets = goblinTargets(work / "run0.log");
    ASSERT_GE(targets.size(), 2u);
    EXPECT_EQ(targets.front(), "");
    EXPECT_EQ(targets.back(), "Player1");
    const auto seen = std::find(targets.begin(), targets.end(), "Player1");
    EXPECT_EQ(std::count(seen, targets.end(), "Player1"), targets.end() - seen) << "the child is kept once seen";
    EXPECT_EQ(targets, goblinTargets(work / "run1.log"));
    // Three of the child's blows finish the goblin's 10 hit points.
    const std::vector<std::string> all = lines(work / "run0.log");
    EXPECT_EQ(count(all, "goblin dying"), 1);
    const auto dying = std::find(all.begin(), all.end(), "goblin dying");
    EXPECT_EQ(std::count(all.begin(), dying, "child Attack"), 4) << "the first swing is before it is in reach";
    // The walking goblin's and the child's steps through the second doorway.
    EXPECT_EQ(count(lines(work / "run0.log"), "doorway entered"), 2);
    // The swordsman's blows before the walk are healed by the second room's
    // drop, the waiting goblin's slashes by the one it leaves as it dies,
    // where the child stands: the child ends unhurt.
    EXPECT_EQ(std::count(dying, all.end(), "health picked up"), 1) << "the goblin's drop is taken at once";
    const int health = storeValue(work / "run0-store.txt",
                                  QzMakeSymbol((std::string("/Player/") + QzSampleChildName + "/Health").c_str()));
    EXPECT_EQ(health, QzSampleChildMaxHp);
    // The camera follows the child, looking down on it: its body low in the
    // middle of the frame.
    Picture onStep;
    ASSERT_TRUE(readPng(shot(work / "run0", "play", scOnStep), onStep));
    EXPECT_TRUE(childAt(onStep, 320, 460));
    // Running at the second doorway: the wall either side of it, the third
    // room's floor through it.
    Picture doorway;
    ASSERT_TRUE(readPng(shot(work / "run0", "play", scAtTheDoorway), doorway));
    EXPECT_TRUE(childAt(doorway, 320, 460));
    EXPECT_TRUE(wallAt(doorway, 100, 300));
    EXPECT_TRUE(wallAt(doorway, 550, 100));
    EXPECT_TRUE(floorAt(doorway, 400, 300));
    // Face to face in the third room; after the last blow the goblin is gone.
    Picture before;
    Picture after;
    ASSERT_TRUE(readPng(shot(work / "run0", "play", scBeforeLastBlow), before));
    ASSERT_TRUE(readPng(shot(work / "run0", "play", scAfterLastBlow), after));
    EXPECT_TRUE(childAt(before, 320, 420));
    EXPECT_TRUE(goblinShows(before));
    EXPECT_FALSE(goblinShows(after));
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
