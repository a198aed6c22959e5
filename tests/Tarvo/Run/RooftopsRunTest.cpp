// Scripted Nunchuk input takes the child through the "Rooftops" level: it
// runs at the gap across the yard and jumps it, runs on to the house, jumps
// at its wall and takes the eaves' ledge, shimmies right along it across the
// joint and round the inside corner by the house's wing, climbs onto the
// roof, walks to the tower on it and goes up its ladder. The follow camera
// keeps the child in view all through the hang. Two runs show the same
// frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "RunPictures.h"
#include "RunTarvo.h"

namespace
{
using namespace tarvorun;

// Each part of the run counts from the child's action it starts with: the
// jump at the wall from the gap's landing, the shimmy and the climb from
// the hang, the walk to the ladder from the climb, the last looks from the
// step off the ladder's head. Looks: every 5th frame of the hang, one on
// the roof, at the top of the ladder and on the tower.
constexpr int scShimmy = 46;
constexpr int scClimbUp = 226;
constexpr int scOnTheLedge = 45; // the last look before the shimmy
constexpr int scOnTheRoof = 110;
constexpr int scAtTheLadderTop = 0;
constexpr int scOnTheTower = 60;
constexpr int scLast = scOnTheTower + 9;

void writeRooftops(std::ostream& out)
{
    writeToLevel(out, "Rooftops");
    // Straight on at a run (the camera is behind the child); C jumps the gap.
    out << "30 0 nunchuk stick=0,1\n61 0 nunchuk c stick=0,1\n66 0 nunchuk stick=0,1\n";
    // On beyond it to the house's wall, where C jumps and takes the ledge.
    after(out, "child Land");
    out << "27 0 nunchuk\n31 0 nunchuk c\n36 0 nunchuk\n";
    // The stick forward and right shimmies right along the ledge, across the
    // joint, into the inside corner by the wing and round it along the
    // wing's side to its end; C climbs up.
    after(out, "child Hang");
    out << scShimmy << " 0 nunchuk stick=0.7,0.7\n" << scClimbUp - 20 << " 0 nunchuk\n";
    press(out, scClimbUp, "c");
    for (int f = 0; f < scClimbUp; f += 5)
    {
        shotAt(out, f, "hang");
    }
    // Up on the wing's roof facing the yard's side wall: left, round toward
    // the house's back, and (once the camera has come round behind) ahead
    // and left to the tower's ladder, which the child then climbs by itself.
    after(out, "child Climb");
    out << "10 0 nunchuk stick=-1,0\n70 0 nunchuk\n100 0 nunchuk stick=-0.75,0.65\n140 0 nunchuk\n";
    shotAt(out, scOnTheRoof, "roof");
    after(out, "child GetOffLadder");
    shotsAt(out, {scAtTheLadderTop, scOnTheTower}, "tower");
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
    // ledge taken in its wind-up. The climb starts from the wing's side
    // ledge, which runs along x = 3.75.
    const std::vector<std::string> expected = {
        "child Loco",        "child Windup", "child Jump",         "child Land",  "child Loco",
        "child Windup",      "child Hang",   "child Climb",        "climb x 372", "child Loco",
        "child GetOnLadder", "child Ladder", "child GetOffLadder", "child Loco"};
    EXPECT_EQ(expected, childActions(work / "run0.log"));
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt"));
    EXPECT_EQ(size_t(frameOf(work / "run0.log", "child GetOffLadder") + scLast + 1), lines(work / "run0.txt").size());

    // Hanging and shimmying round the corner: the child in every look.
    for (int f = 0; f < scClimbUp; f += 5)
    {
        Picture look;
        ASSERT_TRUE(readPng(shot(work / "run0", "hang", f), look)) << f;
        EXPECT_GT(childPixels(look), 100) << "the child in the picture " << f << " frames into the hang";
    }
    Picture ledge, roof, ladder, tower;
    ASSERT_TRUE(readPng(shot(work / "run0", "hang", scOnTheLedge), ledge));
    ASSERT_TRUE(readPng(shot(work / "run0", "roof", scOnTheRoof), roof));
    ASSERT_TRUE(readPng(shot(work / "run0", "tower", scAtTheLadderTop), ladder));
    ASSERT_TRUE(readPng(shot(work / "run0", "tower", scOnTheTower), tower));
    // Hanging: the child against the wall low in the view, the camera
    // looking down on its head and body from above, with wall (no yard)
    // beside it down to the bottom.
    EXPECT_TRUE(childFaceAt(ledge, 320, 376));
    EXPECT_TRUE(childBodyAt(ledge, 320, 432));
    EXPECT_FALSE(childFaceAt(ledge, 320, 300)) << "the wall is not taken for the face";
    EXPECT_TRUE(houseAt(ledge, 250, 470) && houseAt(ledge, 400, 470));
    // On the roof: the body on its red, the tower on it ahead to the left,
    // the yard's wall beyond the roof to the right.
    EXPECT_TRUE(childBodyAt(roof, 320, 432));
    EXPECT_TRUE(roofAt(roof, 200, 470) && roofAt(roof, 390, 450));
    EXPECT_TRUE(houseAt(roof, 150, 100) && !houseAt(roof, 500, 200) && !roofAt(roof, 500, 200));
    // Up the ladder: the body at the tower's top, seen from above it, the
    // sky at the top of the view; then on that top, the sky beyond it to the
    // right.
    EXPECT_TRUE(childBodyAt(ladder, 320, 432));
    EXPECT_TRUE(houseAt(ladder, 320, 300) && skyAt(ladder, 600, 8));
    EXPECT_TRUE(childBodyAt(tower, 320, 416));
    EXPECT_TRUE(houseAt(tower, 250, 465) && skyAt(tower, 600, 80));
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
