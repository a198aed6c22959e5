#include <gtest/gtest.h>

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/XDisplay.h"
#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using namespace tarvorun;

// Every pixel of the window (as large as the frame, so no scaling) is the frame's.
bool same(const XWindowPicture& window, const Picture& frame)
{
    if (window.mWidth != int(frame.mWidth) || window.mHeight != int(frame.mHeight))
    {
        return false;
    }
    for (int y = 0; y < window.mHeight; ++y)
    {
        for (int x = 0; x < window.mWidth; ++x)
        {
            const uint8_t* w = window.at(x, y);
            const uint8_t* f = &frame.mRgba[(size_t(y) * frame.mWidth + size_t(x)) * 4];
            if (w[0] != f[0] || w[1] != f[1] || w[2] != f[2])
            {
                return false;
            }
        }
    }
    return true;
}

// The game in a window on its own X server, on console time (--free-run), so
// that it shows the frames a headless run shows.
TEST(TarvoWindow, TheWindowShowsTheHeadlessFramesAndClosingItPowersOff)
{
    XvfbServer server;
    if (!server.running())
    {
        GTEST_SKIP() << server.why();
    }
    const fs::path work = fs::path(testing::TempDir()) / ("tarvo-window-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "window");
    const std::string tarvo = TARVO_EXECUTABLE;
    const std::string disc = TARVO_SAMPLE_DISC;

    // The sound device opens on SDL's silent driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const pid_t game = start({tarvo, "--disc", disc, "--flash", (work / "flash1").string(), "--free-run", "--shots",
                              (work / "window").string(), "--frame-hashes", (work / "window.txt").string()},
                             server.name(), work / "window.log");
    ASSERT_GT(game, 0);
    // Past the first frames, which can still show the loading screen's.
    constexpr int scFirst = 30;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(240);
    while (shots(work / "window") < scFirst + 2 && Clock::now() < end && waitpid(game, nullptr, WNOHANG) == 0)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_GE(shots(work / "window"), scFirst + 2) << "the game did not run in its window (see " << work << ")";

    // Held still, the window shows the frame last presented: one of the last
    // shots (a shot follows its frame's presentation). A capture made while a
    // presentation was under way may show two frames: then try again.
    XWindowPicture window;
    int shown = -1;
    for (int attempt = 0; attempt < 5 && shown < 0; ++attempt)
    {
        kill(game, SIGSTOP);
        const int written = shots(work / "window");
        const bool captured = captureXWindow(server.name(), "Tarvo", window);
        kill(game, SIGCONT);
        ASSERT_TRUE(captured) << "no window named Tarvo";
        // The shots around it are complete once the game has moved on.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (int frame = written - 2; frame <= written + 1 && shown < 0; ++frame)
        {
            Picture picture;
            if (readPng(shot(work / "window", frame), picture) && same(window, picture))
            {
                shown = frame;
            }
        }
    }
    ASSERT_GE(shown, scFirst) << "the window showed none of the frames around its capture";

    // Closing the window ends the game as the console's power-off does: at once, exit 0.
    ASSERT_TRUE(closeXWindow(server.name(), "Tarvo"));
    EXPECT_EQ(finish(game, std::chrono::seconds(60)), 0) << "see " << work / "window.log";
    bool soundDevice = false;
    for (const std::string& line : lines(work / "window.log"))
    {
        soundDevice |= line.find("tarvo: Sound device open at") != std::string::npos;
    }
    EXPECT_TRUE(soundDevice) << "see " << work / "window.log";
    const std::vector<std::string> windowHashes = lines(work / "window.txt");
    EXPECT_EQ(int(windowHashes.size()), shots(work / "window")) << "every frame shown was written";

    // The headless run shows the same frames, the captured one among them.
    const pid_t headless =
        start({tarvo, "--disc", disc, "--flash", (work / "flash2").string(), "--headless", "--frames",
               std::to_string(shown + 1), "--shots", (work / "headless").string(), "--shot-frames",
               std::to_string(shown), "--frame-hashes", (work / "headless.txt").string()},
              "", work / "headless.log");
    ASSERT_EQ(finish(headless, std::chrono::seconds(240)), 0) << "see " << work / "headless.log";
    Picture frame;
    ASSERT_TRUE(readPng(shot(work / "headless", shown), frame));
    EXPECT_TRUE(same(window, frame)) << "the window is not the headless frame " << shown;
    const std::vector<std::string> headlessHashes = lines(work / "headless.txt");
    ASSERT_EQ(int(headlessHashes.size()), shown + 1);
    for (int i = scFirst; i <= shown; ++i)
    {
        EXPECT_EQ(windowHashes[size_t(i)], headlessHashes[size_t(i)]);
    }
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}

// Headless, the sound of the game loop is written on console time: two runs
// give the same bytes, a 16-bit stereo 32 kHz file as long as the fields that
// passed (to within one mixer frame), silent while the disc has no sounds.
TEST(TarvoRun, HeadlessSoundIsWrittenOnConsoleTimeAndRepeats)
{
    const fs::path work = fs::path(testing::TempDir()) / ("tarvo-sound-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    std::vector<std::vector<char>> files;
    long fields = -1;
    for (const char* run : {"1", "2"})
    {
        const fs::path wav = work / (std::string(run) + ".wav");
        const fs::path log = work / (std::string(run) + ".log");
        const pid_t game = start({TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash",
                                  (work / (std::string("flash") + run)).string(), "--headless", "--frames", "20",
                                  "--audio-out", wav.string()},
                                 "", log);
        ASSERT_EQ(finish(game, std::chrono::seconds(120)), 0) << "see " << log;
        std::ifstream in(wav, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        for (const std::string& line : lines(log))
        {
            const size_t at = line.find(" fields to ");
            if (at != std::string::npos)
            {
                fields = std::stol(line.substr(line.rfind(' ', at - 1) + 1));
            }
        }
    }
    ASSERT_EQ(files[0], files[1]);
    const std::vector<char>& wav = files[0];
    ASSERT_GE(wav.size(), 44u);
    auto u32 = [&wav](size_t at) {
        return uint32_t(uint8_t(wav[at])) | uint32_t(uint8_t(wav[at + 1])) << 8 |
               uint32_t(uint8_t(wav[at + 2])) << 16 | uint32_t(uint8_t(wav[at + 3])) << 24;
    };
    EXPECT_EQ(std::string(wav.data(), 4), "RIFF");
    EXPECT_EQ(std::string(wav.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(24), 32000u);
    EXPECT_EQ(u32(32) & 0xFFFF, 4u);       // block: two 16-bit channels
    EXPECT_EQ(u32(32) >> 16, 16u);         // bits
    EXPECT_EQ(u32(40), wav.size() - 44);   // data size
    EXPECT_EQ(u32(4), wav.size() - 8);     // RIFF size
    ASSERT_GE(fields, 20) << "the run did not report its fields";
    const double expected = double(fields) * 32000.0 * 1001.0 / 60000.0;
    EXPECT_NEAR(double(u32(40) / 4), expected, 160.0);
    for (size_t i = 44; i < wav.size(); ++i)
    {
        ASSERT_EQ(wav[i], 0) << "not silent at byte " << i;
    }
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace

namespace
{
// A disc that cannot start shows why in the window until it is closed, then
// the program ends with exit 1 and the line naming the file.
TEST(TarvoWindow, ABrokenDiscShowsItsErrorUntilTheWindowCloses)
{
    XvfbServer server;
    if (!server.running())
    {
        GTEST_SKIP() << server.why();
    }
    const fs::path work = fs::path(testing::TempDir()) / ("tarvo-window-broken-" + std::to_string(getpid()));
    fs::remove_all(work);
    ASSERT_TRUE(QzWriteSampleDisc((work / "disc").string()));
    fs::resize_file(work / "disc" / "ww" / "Wads" / "Common.wad", 3000);
    const pid_t game = start({TARVO_EXECUTABLE, "--disc", (work / "disc").string(), "--flash", (work / "flash").string()},
                             server.name(), work / "window.log");
    ASSERT_GT(game, 0);
    const Clock::time_point end = Clock::now() + std::chrono::seconds(120);
    auto waiting = [&] {
        const std::vector<std::string> log = lines(work / "window.log");
        return std::find(log.begin(), log.end(), "Close the window to quit.") == log.end();
    };
    while (waiting() && Clock::now() < end && waitpid(game, nullptr, WNOHANG) == 0)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(waiting()) << "see " << work / "window.log";
    // The page fades in, then holds: its text lights the window (slow
    // builds take a while to draw it).
    int lit = 0;
    while (lit <= 1000 && Clock::now() < end)
    {
        XWindowPicture window;
        ASSERT_TRUE(captureXWindow(server.name(), "Tarvo", window));
        lit = 0;
        for (int y = 0; y < window.mHeight; ++y)
        {
            for (int x = 0; x < window.mWidth; ++x)
            {
                lit += window.at(x, y)[0] > 160;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_GT(lit, 1000) << "the log page's text";
    EXPECT_EQ(waitpid(game, nullptr, WNOHANG), 0) << "it waits for the player";
    ASSERT_TRUE(closeXWindow(server.name(), "Tarvo"));
    EXPECT_EQ(finish(game, std::chrono::seconds(60)), 1);
    // The leak checker's notes may follow it.
    const std::vector<std::string> log = lines(work / "window.log");
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         "tarvo: stopped after 0 frames: ww/Wads/Common.wad did not load (the wad Common): the disc"
                         " is damaged or incomplete"),
              1);
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
