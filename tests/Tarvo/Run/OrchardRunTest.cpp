// The "Orchard" level: the child walks over a bag of gobstones lying ahead of
// it; the bag's model flies from the middle of the view to the lower left
// and shrinks away, then the collectible counter shows the gobstones' icon
// and the count for four seconds of game time. Two runs show the same frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "RunTarvo.h"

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
} // namespace
