// The "Orchard" level: the child walks over a bag of gobstones lying ahead of
// it; the bag's model flies from the middle of the view to the lower left
// and shrinks away, then the collectible counter shows the gobstones' icon
// and the count for four seconds of game time. Two runs show the same frames.
//
// The child swings its butterfly net until it strikes the sprite flying ahead
// of it; the capture page slides in with the sprite's model, the remote's
// pointer paints the picture over with A held until every target is covered,
// and the sprite, caught, is gone from the world. Each swing, the net's catch
// and the capture game's end are heard, each as its own tone, at its moment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "QzMath/ClSymbol.h"
#include "RunSound.h"
#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"
#include "SampleGame/SampleLevels.h"

namespace
{
using namespace tarvorun;

// Shots through the flight, one with the counter up, one after it closed.
constexpr int scFlightFirst = scLevelStart + 36;
constexpr int scFlightLast = scLevelStart + 60;
constexpr int scCounterUp = scLevelStart + 90;
constexpr int scCounterGone = scLevelStart + 330;

// Pixels of the flying model (unlit, near black) over the far wall, above the
// child and on its way to the counter, left of the sign's dark post.
int modelPixels(const Picture& p)
{
    int n = 0;
    for (uint32_t y = 150; y < 330; y += 2)
    {
        for (uint32_t x = 120; x < 270; x += 2)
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
        writeToLevel(out, "Orchard");
        // Ahead at a walk, over the bag.
        out << scLevelStart + 20 << " 0 nunchuk stick=0,0.5\n" << scLevelStart + 80 << " 0 nunchuk\n";
        for (int f = scFlightFirst; f <= scFlightLast; f += 4)
        {
            shotAt(out, f, "level");
        }
        shotsAt(out, {scCounterUp, scCounterGone}, "level");
        endAt(out, scLevelStart + 339);
    }
    std::vector<pid_t> runs;
    for (const char* run : {"a", "b"})
    {
        runs.push_back(start(levelRun(work, run, "Orchard"), "", work / (std::string(run) + ".log")));
    }
    for (pid_t run : runs)
    {
        ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work;
    }
    int flightShots = 0;
    for (int f = scFlightFirst; f <= scFlightLast; f += 4)
    {
        Picture shotA, shotB;
        ASSERT_TRUE(readPng(shot(work / "a", "level", f), shotA)) << f;
        ASSERT_TRUE(readPng(shot(work / "b", "level", f), shotB)) << f;
        EXPECT_EQ(shotA.mRgba, shotB.mRgba) << "frame " << f << " differs between the runs";
        flightShots += modelPixels(shotA) > 20;
    }
    EXPECT_GE(flightShots, 2) << "the model in flight over the wall";
    Picture up, gone;
    ASSERT_TRUE(readPng(shot(work / "a", "level", scCounterUp), up));
    ASSERT_TRUE(readPng(shot(work / "a", "level", scCounterGone), gone));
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
constexpr int scLastSwing = scLevelStart + 470;
constexpr int scPaintFrom = scLevelStart + 680;
constexpr int scRows = 10;
constexpr int scColumns = 12;
constexpr int scCloseHint = scLevelStart + 1190;
constexpr int scCaptureLast = scLevelStart + 1299;
// Shots: the sprite in flight, the level before the page, the page open, the
// picture painted, and the level after the catch.
constexpr int scSpriteFlies = scLevelStart + 110;
constexpr int scBeforePage = scLevelStart + 460;
constexpr int scPageOpen = scLevelStart + 690;
constexpr int scPainted = scLevelStart + 900;
constexpr int scAfterCatch = scCaptureLast - 39;

constexpr const char* scCaptured = "ClSpriteCaptureWidget: the game ends: captured";

void writeNetCapture(std::ostream& out)
{
    writeToLevel(out, "Orchard");
    shotsAt(out, {scSpriteFlies, scBeforePage, scPageOpen, scPainted, scAfterCatch}, "level");
    endAt(out, scCaptureLast);
    for (int f = scLevelStart + 30; f <= scLastSwing; f += 40)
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
    // Only to log its frame.
    after(out, scCaptured);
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
    std::vector<pid_t> runs;
    for (const std::string name : {"a", "b"})
    {
        std::vector<std::string> arguments = levelRun(work, name, "Orchard");
        arguments.insert(arguments.end(), {"--store-dump", (work / (name + "-store.txt")).string(), "--audio-out",
                                           (work / (name + ".wav")).string()});
        runs.push_back(start(arguments, "", work / (name + ".log")));
    }
    for (pid_t run : runs)
    {
        ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work;
    }
    EXPECT_EQ(lines(work / "a.txt"), lines(work / "b.txt")) << "the same input gives the same frames";
    const std::vector<std::string> log = lines(work / "a.log");
    EXPECT_NE(std::find(log.begin(), log.end(), scCaptured), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), QzSampleNetSpriteCaught), log.end()) << "the caught sprite left";
    // The catch went to the free third slot, as a health sprite.
    EXPECT_EQ(storeValue(work / "a-store.txt", QzMakeSymbol("/Player/SpriteInventory/Player0/Slot2/type")), 1);

    Picture flies, before, open, painted, after;
    ASSERT_TRUE(readPng(shot(work / "a", "level", scSpriteFlies), flies));
    ASSERT_TRUE(readPng(shot(work / "a", "level", scBeforePage), before));
    ASSERT_TRUE(readPng(shot(work / "a", "level", scPageOpen), open));
    ASSERT_TRUE(readPng(shot(work / "a", "level", scPainted), painted));
    ASSERT_TRUE(readPng(shot(work / "a", "level", scAfterCatch), after));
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

    // The net's catch at the strike, in the last swing, and the capture
    // game's end as the log tells of it: each tone heard once, in that order,
    // apart by the frames between their events, which take one field each
    // or two (the capture game does not hold the level's pace of two).
    const std::vector<float> sound = leftChannel(work / "a.wav");
    const std::vector<float> net = toneLevels(sound, QzSampleNetSound.mHz, scWindow);
    const std::vector<float> capture = toneLevels(sound, QzSampleCaptureSound.mHz, scWindow);
    const std::vector<size_t> catches = onsets(net, 0.02f), ends = onsets(capture, 0.02f);
    ASSERT_EQ(catches.size(), 1u) << "see " << work;
    ASSERT_EQ(ends.size(), 1u) << "see " << work;
    EXPECT_TRUE(heardFrom(net, catches[0], catches[0], 0.02f)) << "the net's catch";
    EXPECT_TRUE(heardFrom(capture, ends[0], ends[0], 0.02f)) << "the capture game's end";
    const int frames =
        frameOf(work / "a.log", scCaptured) - frameOf(work / "a.log", "ClLevel: Stabilized") - scLastSwing;
    const double windowsPerField = scSamplesPerField / double(scWindow);
    // The strike comes within ten frames of the last press.
    const double apart = double(ends[0]) - double(catches[0]);
    EXPECT_GT(apart, double(frames - 10) * windowsPerField - 12.0) << "see " << work;
    EXPECT_LT(apart, double(frames * scFieldsPerFrame) * windowsPerField + 12.0) << "see " << work;
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
