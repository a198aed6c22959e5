// The title screen left alone: after 28.5 s of console time the attract
// movie's black background fades in over the shell's world (the disc has no
// movie, so it fades out again at once), and continue ends the title screen
// with the main menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "RunTarvo.h"

namespace
{
using namespace tarvorun;

constexpr int scFirstLook = 3300;
constexpr int scLastLook = 3800;
constexpr int scStep = 5;
constexpr int scContinue = 3850;
constexpr int scMenuShot = 3900;
constexpr int scFrames = 3910;

// Of the lower corners (outside the logo and the prompt), the share of pixels
// that are black.
float blackShare(const Picture& frame)
{
    int black = 0, all = 0;
    for (uint32_t y = frame.mHeight * 3 / 4; y < frame.mHeight; ++y)
    {
        for (uint32_t x = 0; x < frame.mWidth; ++x)
        {
            if (x > frame.mWidth / 4 && x < frame.mWidth * 3 / 4)
            {
                continue;
            }
            const uint8_t* p = &frame.mRgba[(size_t(y) * frame.mWidth + x) * 4];
            black += p[0] < 8 && p[1] < 8 && p[2] < 8;
            ++all;
        }
    }
    return all ? float(black) / float(all) : 0.0f;
}

TEST(TarvoRun, LeftAloneTheTitleFadesToTheAttractMovieAndContinueBringsTheMenu)
{
    const fs::path work = fs::path(testing::TempDir()) / ("attract-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream input(work / "input.txt");
        writeToTitle(input);
        press(input, scContinue, "a");
    }
    std::string frames = std::to_string(1890);
    for (int f = scFirstLook; f <= scLastLook; f += scStep)
    {
        frames += "," + std::to_string(f);
    }
    frames += "," + std::to_string(scMenuShot);
    const pid_t run =
        start({TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash", (work / "flash").string(), "--headless",
               "--frames", std::to_string(scFrames), "--input", (work / "input.txt").string(), "--shots",
               (work / "shots").string(), "--shot-frames", frames},
              "", work / "run.log");
    ASSERT_EQ(finish(run, std::chrono::seconds(900)), 0) << "see " << work / "run.log";

    Picture title, menu;
    ASSERT_TRUE(readPng(shot(work / "shots", 1890), title));
    ASSERT_TRUE(readPng(shot(work / "shots", scMenuShot), menu));
    EXPECT_LT(blackShare(title), 0.5f) << "the shell's world behind the title";

    // The darkest look, and how long the screen stays dark around it.
    int darkest = -1, firstDark = -1, lastDark = -1;
    float most = 0.0f;
    for (int f = scFirstLook; f <= scLastLook; f += scStep)
    {
        Picture look;
        ASSERT_TRUE(readPng(shot(work / "shots", f), look)) << f;
        const float share = blackShare(look);
        if (share > most)
        {
            most = share;
            darkest = f;
        }
        if (share > 0.98f)
        {
            firstDark = firstDark < 0 ? f : firstDark;
            lastDark = f;
        }
    }
    ASSERT_GT(most, 0.98f) << "the black background over the world (darkest at " << darkest << ")";
    EXPECT_GT(firstDark, scFirstLook) << "not dark from the start of the window";
    // Fully dark only from the end of the 1 s fade in until the fade out
    // begins (a tenth of a second later, the movie being missing).
    EXPECT_LE(lastDark - firstDark, 30) << firstDark << " to " << lastDark;
    EXPECT_LT(blackShare(menu), 0.5f) << "the menu over the world again";

    const std::vector<std::string> log = lines(work / "run.log");
    int warnings = 0;
    for (const std::string& line : log)
    {
        warnings += line.find("cannot play the movie") != std::string::npos;
    }
    // One try a cycle, then the fade out: the run spans at most two cycles
    // (the title's page is up from early in the start-up), never a try a frame.
    EXPECT_GE(warnings, 1);
    EXPECT_LE(warnings, 2);
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
