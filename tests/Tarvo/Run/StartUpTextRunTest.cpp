#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "RunTarvo.h"

namespace
{
using namespace tarvorun;

// With nobody pressing anything, the sample disc shows its three notices at
// about frames 1300, 1650 and 2010 (the console's own start-up, the same on
// every disc), then plays the first logo movie at its 30 frames a second:
// counted from the frame that starts it, its bottom line for its first
// second, then its top line.
constexpr int scaNotices[] = {1350, 1750, 2150};
constexpr int scBottomLine = 18;
constexpr int scBetween = 33;
constexpr int scTopLine = 43;

// Runs of rows with white glyph pixels between `top` and `bottom`, each run
// ended by a blank row.
int whiteLines(const Picture& picture, uint32_t top, uint32_t bottom)
{
    int lines = 0;
    bool inLine = false;
    for (uint32_t y = top; y < bottom && y < picture.mHeight; ++y)
    {
        bool white = false;
        for (uint32_t x = 0; x < picture.mWidth && !white; ++x)
        {
            const uint8_t* p = &picture.mRgba[(size_t(y) * picture.mWidth + x) * 4];
            white = p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
        lines += white && !inLine;
        inLine = white;
    }
    return lines;
}

TEST(TarvoRun, TheStartUpNoticesAndTheFirstMovieShowTheirTextInTheDiscsFont)
{
    // A folder of its own: runs of other checkouts on the machine share the temporary folder.
    const fs::path work = fs::path(testing::TempDir()) / ("start_up_text_run-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream input(work / "input.txt");
        for (int frame : scaNotices)
        {
            shotAt(input, frame, "start-up");
        }
        after(input, "InFmvSource: Playing bexa");
        shotsAt(input, {scBottomLine, scBetween, scTopLine}, "logo");
        endAt(input, scTopLine + 9);
    }
    ASSERT_TRUE(runTwice(work, std::chrono::seconds(600))) << "see " << work;
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt")) << "the runs do not repeat their frames";

    // Each notice: lines of white text in the middle of the screen.
    for (int frame : scaNotices)
    {
        Picture notice;
        ASSERT_TRUE(readPng(shot(work / "run0", "start-up", frame), notice)) << frame;
        EXPECT_GE(whiteLines(notice, 100, 380), 2) << frame;
    }
    // The bottom line in its time, then nothing, then the top line.
    struct Probe
    {
        int mFrame;
        bool mBottom;
        bool mTop;
    } const probes[] = {{scBottomLine, true, false}, {scBetween, false, false}, {scTopLine, false, true}};
    for (const Probe& p : probes)
    {
        Picture frame;
        ASSERT_TRUE(readPng(shot(work / "run0", "logo", p.mFrame), frame)) << p.mFrame;
        EXPECT_EQ(whiteLines(frame, 384, 440) == 1, p.mBottom) << p.mFrame;
        EXPECT_EQ(whiteLines(frame, 40, 96) == 1, p.mTop) << p.mFrame;
    }
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
