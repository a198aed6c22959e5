#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "RunTarvo.h"
#include "support/XDisplay.h"

namespace
{
using namespace tarvorun;

constexpr const char* scClosing = "tarvo: ";
constexpr const char* scClosingTail = " frames shown in ";

bool hasLine(const fs::path& log, const std::string& text)
{
    for (const std::string& line : lines(log))
    {
        if (line.find(text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

bool closed(const fs::path& log)
{
    for (const std::string& line : lines(log))
    {
        if (line.rfind(scClosing, 0) == 0 && line.find(scClosingTail) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

// Waits until `ready` holds or the game ends; whether it holds.
bool waitFor(pid_t game, std::chrono::seconds limit, const std::function<bool()>& ready)
{
    const Clock::time_point end = Clock::now() + limit;
    while (!ready())
    {
        if (Clock::now() > end || waitpid(game, nullptr, WNOHANG) != 0)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The HOME menu's dark panel and its green first choice (the menu's own
// colours, within what the frame buffer's colour space keeps of them).
bool menuColours(int pixels, const std::function<const uint8_t*(int)>& at)
{
    auto near = [](const uint8_t* p, int r, int g, int b)
    { return std::abs(p[0] - r) <= 6 && std::abs(p[1] - g) <= 6 && std::abs(p[2] - b) <= 6; };
    int panel = 0, back = 0;
    for (int i = 0; i < pixels; i += 7)
    {
        const uint8_t* p = at(i);
        panel += near(p, 24, 24, 32);
        back += near(p, 40, 150, 70);
    }
    return panel * 7 > 2000 && back * 7 > 2000;
}

bool menuShown(const XWindowPicture& window)
{
    return menuColours(window.mWidth * window.mHeight, [&window](int i) { return &window.mRgb[size_t(i) * 3]; });
}

bool menuShown(const Picture& frame)
{
    return menuColours(int(frame.mWidth * frame.mHeight), [&frame](int i) { return &frame.mRgba[size_t(i) * 4]; });
}

// Escape (HOME) in a window opens the HOME menu over the frozen game, Escape
// again goes back to the game; closing the window while the menu is up ends
// the program with its closing line.
TEST(TarvoWindow, EscapeOpensTheHomeMenuAndClosingTheWindowEndsTheGameFromIt)
{
    XvfbServer server;
    if (!server.running())
    {
        GTEST_SKIP() << server.why();
    }
    const fs::path work = fs::path(testing::TempDir()) / ("tarvo-window-home-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path log = work / "window.log";
    const pid_t game =
        start({TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash", (work / "flash").string(), "--free-run"},
              server.name(), log);
    ASSERT_GT(game, 0);
    // The front end's title is up once its level has settled.
    // Slow under a loaded machine: the start-up screens alone are 42 s of console time.
    ASSERT_TRUE(waitFor(game, std::chrono::seconds(900), [&] { return hasLine(log, "ClLevel: Stabilized"); }))
        << "see " << log;

    auto tap = [&](const char* key)
    {
        ASSERT_TRUE(sendXKey(server.name(), "Tarvo", key, true));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(sendXKey(server.name(), "Tarvo", key, false));
    };
    auto windowShowsMenu = [&]
    {
        XWindowPicture window;
        return captureXWindow(server.name(), "Tarvo", window) && menuShown(window);
    };
    // A loaded machine can drop a tap before the game takes input (the title,
    // or the frames just after the menu closed): tap again while no menu shows.
    auto openMenu = [&]
    {
        bool shown = false;
        for (int attempt = 0; attempt < 4 && !shown; ++attempt)
        {
            tap("Escape");
            shown = waitFor(game, std::chrono::seconds(30), windowShowsMenu);
        }
        return shown;
    };
    EXPECT_TRUE(openMenu()) << "no HOME menu; see " << log;
    // Held open, the menu stays: the game is frozen behind it, not stuck.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(windowShowsMenu());
    tap("Escape");
    EXPECT_TRUE(waitFor(game, std::chrono::seconds(60), [&] { return !windowShowsMenu(); }))
        << "the menu did not go back to the game";

    ASSERT_TRUE(openMenu()) << "the menu did not open again";
    ASSERT_TRUE(closeXWindow(server.name(), "Tarvo"));
    EXPECT_EQ(finish(game, std::chrono::seconds(60)), 0) << "see " << log;
    EXPECT_TRUE(closed(log)) << "no closing line; see " << log;
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}

// Whether a frame shot inside the game loop's frames (the HOME menu's) in `folder` shows the menu.
bool menuFrameShot(const fs::path& folder)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
    {
        Picture frame;
        if (entry.path().filename().string().rfind("inside-", 0) == 0 && readPng(entry.path().string(), frame) &&
            menuShown(frame))
        {
            return true;
        }
    }
    return false;
}

// SIGTERM ends a headless run with its closing line, wherever the game is:
// a boot movie, the front end's load, its title, the HOME menu (whose frames
// the shots show).
TEST(TarvoRun, SigtermEndsTheRunWithItsClosingLineFromEveryScreen)
{
    struct Case
    {
        const char* mpName;
        const char* mpLogLine; // shows that the screen is up
    };
    const Case cases[] = {
        {"movie", "InFmvSource: Playing bexa"},
        {"loading", "Loading \"ww/Wads/shell.wad\""},
        {"title", "ClLevel: Stabilized"},
        {"home", "HBM: The HOME menu is open"},
    };
    const fs::path work = fs::path(testing::TempDir()) / ("tarvo-sigterm-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        // To the title, then HOME; the menu stays open.
        std::ofstream input(work / "input.txt");
        writeToFrontEnd(input);
        press(input, scTitlePress + 50, "home");
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpName);
        const fs::path log = work / (std::string(c.mpName) + ".log");
        const fs::path shots = work / c.mpName;
        const pid_t game = start({TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash",
                                  (work / (std::string(c.mpName) + "-flash")).string(), "--headless", "--input",
                                  (work / "input.txt").string(), "--shots", shots.string(), "--shot-frames", "0"},
                                 "", log);
        ASSERT_GT(game, 0);
        // The HOME menu is up once its frames show it.
        const bool home = std::string(c.mpName) == "home";
        ASSERT_TRUE(waitFor(game, std::chrono::seconds(600),
                            [&] { return hasLine(log, c.mpLogLine) && (!home || menuFrameShot(shots)); }))
            << "see " << log;
        kill(game, SIGTERM);
        EXPECT_EQ(finish(game, std::chrono::seconds(60)), 0) << "see " << log;
        EXPECT_TRUE(closed(log)) << "no closing line; see " << log;
    }
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
