#include <gtest/gtest.h>
#include <unistd.h>

#include "RunTarvo.h"

namespace
{
using namespace tarvorun;

// With nobody pressing anything, the sample disc shows its three notices at
// about frames 1300, 1650 and 2010 and plays the first logo movie from about
// frame 2538 at its 30 frames a second: its bottom line for its first second,
// then its top line.
constexpr int scaNotices[] = {1350, 1750, 2150};
constexpr int scBottomLine = 2555;
constexpr int scBetween = 2570;
constexpr int scTopLine = 2580;
constexpr int scFrames = 2590;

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
    std::string shotFrames;
    for (int frame : {scaNotices[0], scaNotices[1], scaNotices[2], scBottomLine, scBetween, scTopLine})
    {
        shotFrames += (shotFrames.empty() ? "" : ",") + std::to_string(frame);
    }
    pid_t runs[2];
    for (int r = 0; r < 2; ++r)
    {
        const std::string name = "run" + std::to_string(r);
        runs[r] = start({TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash", (work / (name + "-flash")).string(),
                         "--headless", "--frames", std::to_string(scFrames), "--shots", (work / name).string(),
                         "--shot-frames", shotFrames, "--frame-hashes", (work / (name + ".txt")).string()},
                        "", work / (name + ".log"));
    }
    for (pid_t run : runs)
    {
        ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work;
    }
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt")) << "the runs do not repeat their frames";

    // Each notice: lines of white text in the middle of the screen.
    for (int frame : scaNotices)
    {
        Picture notice;
        ASSERT_TRUE(readPng(shot(work / "run0", frame), notice)) << frame;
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
        ASSERT_TRUE(readPng(shot(work / "run0", p.mFrame), frame)) << p.mFrame;
        EXPECT_EQ(whiteLines(frame, 384, 440) == 1, p.mBottom) << p.mFrame;
        EXPECT_EQ(whiteLines(frame, 40, 96) == 1, p.mTop) << p.mFrame;
    }
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
