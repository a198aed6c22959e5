// Scripted Nunchuk input takes the child through the "Rooftops" level: it
// runs at the gap across the yard and jumps it, runs on to the house, jumps
// at its wall and takes the eaves' ledge, shimmies right along it across the
// joint and round the corner, climbs onto the roof, walks to the tower on it
// and goes up its ladder. Two runs show the same frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "RunTarvo.h"

namespace
{
using namespace tarvorun;

// Frames from the level's start (it shows from `scLevelStart`). Hanging
// from the front's ledge, standing on the roof, at the top of the tower's
// ladder and on the tower.
constexpr int scOnTheLedge = scLevelStart + 160;
constexpr int scOnTheRoof = scLevelStart + 409;
constexpr int scAtTheLadderTop = scLevelStart + 520;
constexpr int scOnTheTower = scLevelStart + 730;
constexpr int scLast = scLevelStart + 739;

void writeRooftops(std::ostream& out)
{
    writeToLevel(out, "Rooftops");
    // Straight on at a run (the camera is behind the child); C jumps the gap.
    out << scLevelStart + 30 << " 0 nunchuk stick=0,1\n"
        << scLevelStart + 61 << " 0 nunchuk c stick=0,1\n"
        << scLevelStart + 66 << " 0 nunchuk stick=0,1\n"
        << scLevelStart + 108 << " 0 nunchuk\n";
    // At the house's wall C jumps and takes the ledge; the stick forward and
    // a little right (the camera close under the eaves looks along the wall
    // as the child rounds the corner) shimmies right along it, across the
    // joint, round the corner's two turns and on along the side; C climbs up.
    out << scLevelStart + 112 << " 0 nunchuk c\n"
        << scLevelStart + 117 << " 0 nunchuk\n"
        << scLevelStart + 160 << " 0 nunchuk stick=0.3,0.95\n"
        << scLevelStart + 320 << " 0 nunchuk\n";
    out << scLevelStart + 340 << " 0 nunchuk c\n" << scLevelStart + 345 << " 0 nunchuk\n";
    // Ahead and a little left in the camera's view (it stands east of the
    // child, over the roof's side, looking along the roof at the tower): on
    // to the tower's ladder, which the child then climbs by itself.
    out << scLevelStart + 410 << " 0 nunchuk stick=-0.25,0.43\n" << scLevelStart + 450 << " 0 nunchuk\n";
    shotsAt(out, {scOnTheLedge, scOnTheRoof, scAtTheLadderTop, scOnTheTower}, "level");
    endAt(out, scLast);
}

// The child's actions as it enters each, and where along x it starts to
// climb (in hundredths).
std::vector<std::string> childActions(const fs::path& log)
{
    std::vector<std::string> out;
    for (const std::string& line : lines(log))
    {
        if (line.rfind("child ", 0) == 0 || line.rfind("climb x ", 0) == 0)
        {
            out.push_back(line);
        }
    }
    return out;
}

const uint8_t* pixel(const Picture& p, uint32_t x, uint32_t y)
{
    return &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
}

// The child's dark blue body.
bool childAt(const Picture& p, uint32_t x, uint32_t y)
{
    const uint8_t* c = pixel(p, x, y);
    return c[0] < 50 && c[1] < 50 && c[2] > c[0] + 15 && c[2] < 80;
}

// The child's face, lighter and redder than the house's wall.
bool faceAt(const Picture& p, uint32_t x, uint32_t y)
{
    const uint8_t* c = pixel(p, x, y);
    return c[0] > 200 && c[0] > c[1] + 40 && c[1] > c[2] + 10 && c[1] < c[2] + 40;
}

// The house's tan wall, and the roof's red.
bool houseAt(const Picture& p, uint32_t x, uint32_t y)
{
    const uint8_t* c = pixel(p, x, y);
    return c[0] > 150 && c[0] > c[1] + 10 && c[1] > c[2] + 30;
}

bool roofAt(const Picture& p, uint32_t x, uint32_t y)
{
    const uint8_t* c = pixel(p, x, y);
    return c[0] > 120 && c[0] > c[1] + 60 && c[0] > c[2] + 60;
}

// The clear colour above the yard's walls.
bool skyAt(const Picture& p, uint32_t x, uint32_t y)
{
    const uint8_t* c = pixel(p, x, y);
    return c[2] > c[0] + 60 && c[2] > c[1] + 30;
}

TEST(TarvoRun, ScriptedInputJumpsTheGapTakesTheLedgeShimmiesRoundItsCornerClimbsItAndGoesUpTheLadder)
{
    const fs::path work = fs::path(testing::TempDir()) / ("rooftops-run-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream input(work / "input.txt");
        writeRooftops(input);
    }
    pid_t runs[2];
    for (int i = 0; i < 2; ++i)
    {
        const std::string name = "run" + std::to_string(i);
        runs[i] = start(levelRun(work, name, "Rooftops"), "", work / (name + ".log"));
    }
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_EQ(finish(runs[i], std::chrono::seconds(600)), 0) << "see " << work;
    }
    // The jump lands beyond the gap; the one at the wall never lands, the
    // ledge taken in its wind-up. The climb starts from the side's ledge,
    // which runs along x = 4.25.
    const std::vector<std::string> expected = {
        "child Loco",        "child Windup", "child Jump",         "child Land",  "child Loco",
        "child Windup",      "child Hang",   "child Climb",        "climb x 425", "child Loco",
        "child GetOnLadder", "child Ladder", "child GetOffLadder", "child Loco"};
    EXPECT_EQ(expected, childActions(work / "run0.log"));
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt"));
    EXPECT_EQ(size_t(frameOf(work / "run0.log", "ClLevel: Stabilized") + scLast + 1), lines(work / "run0.txt").size());

    Picture ledge, roof, ladder, tower;
    ASSERT_TRUE(readPng(shot(work / "run0", "level", scOnTheLedge), ledge));
    ASSERT_TRUE(readPng(shot(work / "run0", "level", scOnTheRoof), roof));
    ASSERT_TRUE(readPng(shot(work / "run0", "level", scAtTheLadderTop), ladder));
    ASSERT_TRUE(readPng(shot(work / "run0", "level", scOnTheTower), tower));
    // Hanging: the child against the wall low in the view, the camera
    // looking down on its head and body from above, with wall (no yard)
    // beside it down to the bottom.
    EXPECT_TRUE(faceAt(ledge, 320, 376));
    EXPECT_TRUE(childAt(ledge, 320, 432));
    EXPECT_FALSE(faceAt(ledge, 320, 300)) << "the wall is not taken for the face";
    EXPECT_TRUE(houseAt(ledge, 250, 470) && houseAt(ledge, 400, 470));
    // On the roof: the body on its red, the tower on it ahead, the yard
    // below beyond the roof's edge to the right.
    EXPECT_TRUE(childAt(roof, 320, 420));
    EXPECT_TRUE(roofAt(roof, 200, 470) && roofAt(roof, 390, 450));
    EXPECT_TRUE(houseAt(roof, 200, 150) && !houseAt(roof, 500, 200) && !roofAt(roof, 500, 200));
    // Up the ladder: the body at the tower's top, seen from above it, the
    // sky at the top of the view; then on that top, the sky beyond it to the
    // right.
    EXPECT_TRUE(childAt(ladder, 320, 432));
    EXPECT_TRUE(houseAt(ladder, 320, 300) && skyAt(ladder, 600, 8));
    EXPECT_TRUE(childAt(tower, 320, 416));
    EXPECT_TRUE(houseAt(tower, 250, 465) && skyAt(tower, 600, 80));
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
