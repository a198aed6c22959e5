// The "Orchard" level: the child walks over a bag of gobstones lying ahead of
// it; the bag's model flies from the middle of the view to the lower left
// and shrinks away, then the collectible counter shows the gobstones' icon
// and the count for four seconds of game time. Two runs show the same frames.
//
// The child swings its butterfly net until it strikes the sprite flying ahead
// of it; the capture page slides in with the sprite's model, the remote's
// pointer paints the picture over with A held until every target is covered,
// and the sprite, caught, is gone from the world.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "QzMath/ClSymbol.h"
#include "RunTarvo.h"
#include "SampleGame/SampleLevels.h"

namespace
{
using namespace tarvorun;

constexpr int scFrames = scLevelShown + 340;
// Shots through the flight, one with the counter up, one after it closed.
constexpr int scFlightFirst = scLevelShown + 36;
constexpr int scFlightLast = scLevelShown + 60;
constexpr int scCounterUp = scLevelShown + 90;
constexpr int scCounterGone = scLevelShown + 330;

// Pixels of the flying model (unlit, near black) over the far wall, above the child.
int modelPixels(const Picture& p)
{
    int n = 0;
    for (uint32_t y = 150; y < 330; y += 2)
    {
        for (uint32_t x = 120; x < 520; x += 2)
        {
            const uint8_t* c = &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
            n += c[0] < 50 && c[1] < 50 && c[2] < 60;
        }
    }
    return n;
}

// The gobstones' grey-blue icon at the counter's place, bottom left.
bool iconAt(const Picture& p)
{
    const uint8_t* c = &p.mRgba[(size_t(410) * p.mWidth + 70) * 4];
    return c[2] > c[0] + 10 && c[2] > c[1] + 10 && c[0] > 90 && c[0] < 160 && std::abs(int(c[0]) - int(c[1])) < 10;
}

TEST(TarvoRun, AGobstonesBagTakenInTheOrchardFliesToTheCollectibleCounter)
{
    const fs::path work = fs::path(testing::TempDir()) / ("orchard-run-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream out(work / "input.txt");
        writeToTitle(out);
        // Ahead at a walk, over the bag.
        out << scLevelShown + 20 << " 0 nunchuk stick=0,0.5\n" << scLevelShown + 80 << " 0 nunchuk\n";
    }
    std::string frames;
    for (int f = scFlightFirst; f <= scFlightLast; f += 4)
    {
        frames += std::to_string(f) + ",";
    }
    frames += std::to_string(scCounterUp) + "," + std::to_string(scCounterGone);
    std::vector<pid_t> runs;
    for (const char* run : {"a", "b"})
    {
        runs.push_back(start(levelRunArguments(work, run, "Orchard", scFrames, frames), "", work / (std::string(run) + ".log")));
    }
    for (pid_t run : runs)
    {
        ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work;
    }
    int flightShots = 0;
    for (int f = scFlightFirst; f <= scFlightLast; f += 4)
    {
        Picture shotA, shotB;
        ASSERT_TRUE(readPng(shot(work / "a", f), shotA)) << f;
        ASSERT_TRUE(readPng(shot(work / "b", f), shotB)) << f;
        EXPECT_EQ(shotA.mRgba, shotB.mRgba) << "frame " << f << " differs between the runs";
        flightShots += modelPixels(shotA) > 20;
    }
    EXPECT_GE(flightShots, 2) << "the model in flight over the wall";
    Picture up, gone;
    ASSERT_TRUE(readPng(shot(work / "a", scCounterUp), up));
    ASSERT_TRUE(readPng(shot(work / "a", scCounterGone), gone));
    EXPECT_TRUE(iconAt(up)) << "the counter's icon";
    EXPECT_FALSE(iconAt(gone)) << "the counter closed after four seconds";
    EXPECT_EQ(modelPixels(up), 0) << "the model is gone";
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}

// The net swung every 40 frames until the strike (the last swing's sweep
// reaches the sprite), the page open, then the pointer swept in rows over
// the picture with A held; after the catch A closes the first-capture hint.
constexpr int scLastSwing = scLevelShown + 470;
constexpr int scPaintFrom = scLevelShown + 680;
constexpr int scRows = 10;
constexpr int scColumns = 12;
constexpr int scCloseHint = scLevelShown + 1190;
constexpr int scCaptureFrames = scLevelShown + 1300;
// Shots: the sprite in flight, the level before the page, the page open, the
// picture painted, and the level after the catch.
constexpr int scSpriteFlies = scLevelShown + 110;
constexpr int scBeforePage = scLevelShown + 460;
constexpr int scPageOpen = scLevelShown + 690;
constexpr int scPainted = scLevelShown + 900;
constexpr int scAfterCatch = scCaptureFrames - 40;

void writeNetCapture(std::ostream& out)
{
    writeToTitle(out);
    for (int f = scLevelShown + 30; f <= scLastSwing; f += 40)
    {
        press(out, f, "b");
    }
    // The pointer's range over the picture as the page shows it.
    int f = scPaintFrom;
    for (int r = 0; r < scRows; ++r)
    {
        const float v = 0.05f + 0.1f * float(r);
        for (int i = 0; i < scColumns; ++i)
        {
            const int c = r % 2 ? scColumns - 1 - i : i;
            const float u = 0.04f + 0.0836f * float(c);
            char pointer[64];
            std::snprintf(pointer, sizeof(pointer), "a pointer=%.3f,%.3f", -0.047f + 0.791f * u, -0.69f + 0.88f * v);
            hold(out, f, pointer);
            f += 2;
        }
    }
    hold(out, f);
    for (int a : {scCloseHint, scCloseHint + 60})
    {
        press(out, a, "a");
    }
}

// The sprite's body (its lilac skin unlit from the camera's side, or the
// page's model) in the upper half of the view.
int spritePixels(const Picture& p, uint32_t rows)
{
    int n = 0;
    for (uint32_t y = 0; y < rows; y += 2)
    {
        for (uint32_t x = 0; x < p.mWidth; x += 2)
        {
            const uint8_t* c = &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
            n += c[0] >= 50 && c[0] <= 95 && c[1] >= 30 && c[1] <= 75 && c[2] >= 55 && c[2] <= 110 && c[2] > c[0] &&
                 c[0] > c[1];
        }
    }
    return n;
}

bool near(const Picture& p, uint32_t x, uint32_t y, int r, int g, int b)
{
    const uint8_t* c = &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
    return std::abs(c[0] - r) < 12 && std::abs(c[1] - g) < 12 && std::abs(c[2] - b) < 12;
}

bool parchment(const Picture& p, uint32_t x, uint32_t y)
{
    return near(p, x, y, 236, 220, 180);
}

TEST(TarvoRun, TheChildsNetCatchesTheOrchardSpriteWhoseCaptureThePointerPaints)
{
    const fs::path work = fs::path(testing::TempDir()) / ("orchard-net-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream out(work / "input.txt");
        writeNetCapture(out);
    }
    const std::string frames = frameList({scSpriteFlies, scBeforePage, scPageOpen, scPainted, scAfterCatch});
    std::vector<pid_t> runs;
    for (const std::string name : {"a", "b"})
    {
        std::vector<std::string> arguments = levelRunArguments(work, name, "Orchard", scCaptureFrames, frames);
        arguments.insert(arguments.end(), {"--store-dump", (work / (name + "-store.txt")).string()});
        runs.push_back(start(arguments, "", work / (name + ".log")));
    }
    for (pid_t run : runs)
    {
        ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work;
    }
    EXPECT_EQ(lines(work / "a.txt"), lines(work / "b.txt")) << "the same input gives the same frames";
    const std::vector<std::string> log = lines(work / "a.log");
    EXPECT_NE(std::find(log.begin(), log.end(), "ClSpriteCaptureWidget: the game ends: captured"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), QzSampleNetSpriteCaught), log.end()) << "the caught sprite left";
    // The catch went to the free third slot, as a health sprite.
    EXPECT_EQ(storeValue(work / "a-store.txt", QzMakeSymbol("/Player/SpriteInventory/Player0/Slot2/type")), 1);

    Picture flies, before, open, painted, after;
    ASSERT_TRUE(readPng(shot(work / "a", scSpriteFlies), flies));
    ASSERT_TRUE(readPng(shot(work / "a", scBeforePage), before));
    ASSERT_TRUE(readPng(shot(work / "a", scPageOpen), open));
    ASSERT_TRUE(readPng(shot(work / "a", scPainted), painted));
    ASSERT_TRUE(readPng(shot(work / "a", scAfterCatch), after));
    EXPECT_GT(spritePixels(flies, 240), 300) << "the sprite flies above the child";
    EXPECT_FALSE(parchment(before, 620, 200));
    EXPECT_TRUE(parchment(open, 620, 200)) << "the page is open";
    EXPECT_GT(spritePixels(painted, painted.mHeight), 1000) << "the sprite's model on the page";
    // Unpainted, the page shows; painted, the picture's green body and pale wing.
    EXPECT_TRUE(parchment(open, 470, 240));
    EXPECT_TRUE(parchment(open, 420, 185));
    EXPECT_TRUE(near(painted, 470, 240, 40, 200, 60)) << "the body painted";
    EXPECT_TRUE(near(painted, 420, 185, 200, 240, 255)) << "the wing painted";
    EXPECT_EQ(spritePixels(after, 240), 0) << "the caught sprite is no longer drawn";
    EXPECT_FALSE(parchment(after, 620, 200)) << "the page closed";
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
