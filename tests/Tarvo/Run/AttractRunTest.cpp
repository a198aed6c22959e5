// The title screen left alone: after 28.5 s of console time the attract
// page's black background fades in over the shell's world and the "Attract"
// movie plays on it; a press ends the title screen, the movie with it, and
// the main menu shows over the world again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using namespace tarvorun;

constexpr int scFirstLook = 3300;
constexpr int scLastLook = 3590;
constexpr int scStep = 5;
constexpr int scContinue = 3600;
constexpr int scMenuShot = 3650;
constexpr int scFrames = 3660;

// Of the outer quarters of the rows from `top` to `bottom` (fractions of the
// height; outside the logo and the prompt), the share of pixels that `is` takes.
template <typename F> float shareOfSides(const Picture& frame, float top, float bottom, F is)
{
    int taken = 0, all = 0;
    for (uint32_t y = uint32_t(float(frame.mHeight) * top); y < uint32_t(float(frame.mHeight) * bottom); ++y)
    {
        for (uint32_t x = 0; x < frame.mWidth; ++x)
        {
            if (x > frame.mWidth / 4 && x < frame.mWidth * 3 / 4)
            {
                continue;
            }
            taken += is(&frame.mRgba[(size_t(y) * frame.mWidth + x) * 4]) ? 1 : 0;
            ++all;
        }
    }
    return all ? float(taken) / float(all) : 0.0f;
}

float blackShare(const Picture& frame)
{
    return shareOfSides(frame, 0.75f, 1.0f, [](const uint8_t* p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; });
}

// The movie's own colour, in rows its letterboxed picture covers (its moving
// bar aside).
float movieShare(const Picture& frame)
{
    const uint8_t* colour = QzSampleAttractMovie.maColour;
    return shareOfSides(frame, 0.55f, 0.7f,
                        [&](const uint8_t* p) {
                            return std::abs(p[0] - colour[0]) < 12 && std::abs(p[1] - colour[1]) < 12 &&
                                   std::abs(p[2] - colour[2]) < 12;
                        });
}

TEST(TarvoRun, LeftAloneTheTitlePlaysTheAttractMovieAndAPressBringsTheMenu)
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

    // The black background fades in over the world first (nearly dark), then
    // the movie plays on it.
    int firstDark = -1, firstMovie = -1, lastMovie = -1;
    for (int f = scFirstLook; f <= scLastLook; f += scStep)
    {
        Picture look;
        ASSERT_TRUE(readPng(shot(work / "shots", f), look)) << f;
        const float dark =
            shareOfSides(look, 0.75f, 1.0f, [](const uint8_t* p) { return p[0] < 32 && p[1] < 32 && p[2] < 32; });
        if (dark > 0.98f && firstDark < 0)
        {
            firstDark = f;
        }
        if (movieShare(look) > 0.7f)
        {
            firstMovie = firstMovie < 0 ? f : firstMovie;
            lastMovie = f;
        }
    }
    ASSERT_GT(firstMovie, scFirstLook) << "the movie over the title (not before the idle time)";
    EXPECT_GT(firstDark, scFirstLook);
    EXPECT_LT(firstDark, firstMovie) << "the black background before the movie";
    EXPECT_EQ(lastMovie, scLastLook) << "the movie plays on until the press";
    EXPECT_EQ(movieShare(menu), 0.0f) << "the press ended the movie";
    EXPECT_LT(blackShare(menu), 0.5f) << "the menu over the world again";

    int plays = 0;
    for (const std::string& line : lines(work / "run.log"))
    {
        EXPECT_EQ(line.find("cannot play the movie"), std::string::npos) << line;
        plays += line.find("Playing Attract") != std::string::npos;
    }
    EXPECT_GE(plays, 1);
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
