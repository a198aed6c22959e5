// The whole journey, driven by the input script in this folder
// ("playthrough.input"): start-up, New Game, the story level's walk, fight,
// crate and save point, the pause book's quit to the front end and Load Game
// of that save, then through the far doorway the cellar, the rooftops, the
// garden and the orchard, each left by its way on once its goal is met, the
// chapter's closing cinematic and credits, and the front end again, whose
// Load Game lists the save of the last level entered. Each step is checked
// where a player would see or hear it; the same script in a window, run beside
// it, must play on the same frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RunPictures.h"
#include "RunSound.h"
#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"
#include "SampleGame/SampleLevels.h"
#include "support/XDisplay.h"

namespace
{
using namespace tarvorun;

// The story level's steps count from the line that ends the watched arrival
// (play starts `scPlay` frames after it): the walk starts 16 s in.
constexpr int scWalk = scPlay + 472;
// The crate's blow.
constexpr int scCrateBlow = scWalk + 546;
// Shots, each counted from the line named: the meter full after the second
// room's drop, short after the goblin's slashes, full again with its drop;
// the crate before the blow and its sparks after; the book at its quit row
// and the quit's question (from the cellar's save as it starts); the closing
// cinematic's bars, the credits as they start and near their end, the front
// end's main menu and its save list at the end.
struct Shot
{
    const char* mpAfter;
    int mFrame;
    const char* mpName;
};
const Shot scaShots[] = {
    {"arrival ended", scWalk + 220, "full"},
    {"arrival ended", scWalk + 496, "hurt"},
    {"arrival ended", scWalk + 538, "healed"},
    {"arrival ended", scWalk + 542, "before"},
    {"arrival ended", scWalk + 574, "sparks"},
    {"autosaving to thorn00.sav; level Cellar, spawnid 0", 340, "book"},
    {"autosaving to thorn00.sav; level Cellar, spawnid 0", 410, "confirm"},
    {"farewell started", 45, "farewell"},
    {"farewell ended", 60, "credits"},
    {"farewell ended", 300, "rolling"},
};
// From the last front end's start: the main menu, and the save list after
// Load Game; the run ends there.
constexpr int scEndMenu = 40, scEndList = 180, scLast = 190;

// The script as committed, with the shots and the run's end.
std::string playthroughInput()
{
    std::ifstream in(std::string(TARVO_TEST_SOURCE) + "/Tarvo/Run/playthrough.input");
    std::ostringstream out;
    for (std::string line; std::getline(in, line);)
    {
        out << line << "\n";
        for (const Shot& s : scaShots)
        {
            if (line == "after \"" + std::string(s.mpAfter) + "\"")
            {
                shotAt(out, s.mFrame, s.mpName);
            }
        }
    }
    shotsAt(out, {scEndMenu, scEndList}, "end");
    endAt(out, scLast);
    return out.str();
}

// The meter's leaves over the sky: its last leaf shrinks as the child is hurt.
int meterLeaf(const Picture& p)
{
    return countIn(p, 105, 45, 145, 90, [](const Rgb& c) { return c[1] > c[0] + 15 && c[1] > c[2] + 40; });
}

// The spark fountain's near-white dots over the child.
int sparks(const Picture& p)
{
    return countIn(p, 250, 250, 400, 345, [](const Rgb& c) { return c[0] > 230 && c[1] > 200 && c[2] > 150; });
}

// The front end's light text on its blue.
int lightIn(const Picture& p, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
    return countIn(p, x0, y0, x1, y1, [](const Rgb& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; });
}

// Where `text` first shows in the log, -1 when it never does; from `after` on.
int lineOf(const std::vector<std::string>& log, const std::string& text, int after = -1)
{
    for (size_t i = size_t(after + 1); i < log.size(); ++i)
    {
        if (log[i].find(text) != std::string::npos)
        {
            return int(i);
        }
    }
    return -1;
}

std::vector<uint8_t> bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "frame hash" lines as frame and hash.
std::vector<std::pair<int, std::string>> hashes(const fs::path& path)
{
    std::vector<std::pair<int, std::string>> out;
    for (const std::string& line : lines(path))
    {
        char hash[32] = {};
        int frame = 0;
        if (std::sscanf(line.c_str(), "%d %31s", &frame, hash) == 2)
        {
            out.emplace_back(frame, hash);
        }
    }
    return out;
}

// The window's run against the headless run of one input: the same `after`
// lines met at the same frames and showing the same frames there, each line
// of `events` among them, and the same number of frames to the same last one.
void expectTheWindowPlaysAsHeadless(const fs::path& windowLog, const fs::path& windowHashes,
                                    const fs::path& headlessLog, const fs::path& headlessHashes,
                                    const std::vector<std::string>& events)
{
    const auto met = [](const fs::path& log)
    {
        std::vector<std::string> out;
        for (const std::string& line : lines(log))
        {
            if (line.rfind("tarvo: frame ", 0) == 0 && line.find(" logged \"") != std::string::npos)
            {
                out.push_back(line);
            }
        }
        return out;
    };
    const std::vector<std::string> windowMet = met(windowLog), headlessMet = met(headlessLog);
    const auto window = hashes(windowHashes);
    const auto headless = hashes(headlessHashes);
    for (size_t i = 0; i < std::max(windowMet.size(), headlessMet.size()); ++i)
    {
        ASSERT_LT(i, windowMet.size()) << "the window's run never met " << headlessMet[i];
        ASSERT_LT(i, headlessMet.size()) << "the headless run never met " << windowMet[i];
        ASSERT_EQ(windowMet[i], headlessMet[i]) << "the window's run diverged; see " << windowLog.parent_path();
        const size_t frame = size_t(std::atoi(headlessMet[i].c_str() + std::strlen("tarvo: frame ")));
        ASSERT_LT(frame, std::min(window.size(), headless.size())) << headlessMet[i];
        EXPECT_EQ(window[frame], headless[frame]) << headlessMet[i];
    }
    for (const std::string& event : events)
    {
        EXPECT_GT(frameOf(headlessLog, event), 0) << event;
    }
    ASSERT_EQ(window.size(), headless.size()) << "the window's run ends elsewhere";
    EXPECT_EQ(window.back(), headless.back()) << "the last frame";
}

// The headless run of `arguments` in a window on `server`, beside it: its
// flash, shots and frame hashes named `name` under `work` in their place
// ("<name>-flash", "<name>/", "<name>.txt"), its log "<name>.log", and no
// sound device.
pid_t startInWindow(const XvfbServer& server, const fs::path& work, const std::string& name,
                    std::vector<std::string> arguments)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    arguments.erase(std::remove(arguments.begin(), arguments.end(), "--headless"), arguments.end());
    const std::map<std::string, fs::path> own = {
        {"--flash", work / (name + "-flash")}, {"--shots", work / name}, {"--frame-hashes", work / (name + ".txt")}};
    for (size_t i = 0; i + 1 < arguments.size(); ++i)
    {
        const auto found = own.find(arguments[i]);
        if (found != own.end())
        {
            arguments[++i] = found->second.string();
            if (found->first == "--shots")
            {
                fs::create_directories(found->second);
            }
        }
    }
    return start(arguments, server.name(), work / (name + ".log"));
}

TEST(TarvoRun, TheScriptedPlaythroughPlaysTheWholeJourneyToTheCreditsAndBackToTheFrontEnd)
{
    const fs::path work = fs::path(testing::TempDir()) / ("playthrough-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    std::ofstream(work / "input.txt") << playthroughInput();
    std::vector<std::string> arguments = runArguments(work, "run", "input.txt");
    arguments.insert(arguments.end(), {"--frames", "20000"});
    // The same in a window beside it, when the machine has Xvfb.
    const XvfbServer server;
    const pid_t window = server.running() ? startInWindow(server, work, "window", arguments) : -1;
    arguments.insert(arguments.end(), {"--audio-out", (work / "run.wav").string()});
    const pid_t headless = start(arguments, "", work / "run.log");
    const int windowEnded = window > 0 ? finish(window, std::chrono::seconds(1800)) : 0;
    ASSERT_EQ(finish(headless, std::chrono::seconds(1800)), 0) << "see " << work;

    // The game's events in the order played.
    const std::vector<std::string> log = lines(work / "run.log");
    std::vector<std::string> steps = {"goblin dying", "health picked up", "crate broken", "save point reached",
                                      "autosaving to thorn00.sav; level MansionD, spawnid 1"};
    for (size_t i = 1; i < QzSampleJourney().size(); ++i)
    {
        const std::string& level = QzSampleJourney()[i];
        steps.insert(steps.end(), {QzSampleWayOnTaken, "ClLevel: Loading " + level});
        if (i == 1)
        {
            // Its save as it started, the quit from the pause book and Load
            // Game of that save.
            steps.insert(steps.end(), {"autosaving to thorn00.sav; level " + level + ", spawnid 0",
                                       "ClLevel: Loading shell", "ClLevel: Loading " + level});
        }
        const char* goal = level == "Cellar"     ? "patroller dying"
                           : level == "Rooftops" ? "child Climb"
                           : level == "Garden"   ? QzSampleGardenGoblinDying
                                                 : QzSampleGobstonesTaken;
        steps.insert(steps.end(), {goal, QzSampleWayOnOpen});
    }
    // The chapter's end saves the last level at its start.
    steps.insert(steps.end(),
                 {QzSampleWayOnTaken, "autosaving to thorn00.sav; level " + QzSampleJourney().back() + ", spawnid 0",
                  QzSampleFarewellStarted, QzSampleFarewellEnded, QzSampleCreditsOver, "ClLevel: Loading shell"});
    int at = -1;
    for (const std::string& step : steps)
    {
        at = lineOf(log, step, at);
        ASSERT_GE(at, 0) << "\"" << step << "\" is missing from the log, or out of order; see " << work;
    }
    // Every level plays its sounds from banks it loads.
    EXPECT_EQ(lineOf(log, "is not loaded: not played"), -1) << "see " << work;
    // Every text the journey's screens and HUD ask for is on the disc.
    EXPECT_EQ(lineOf(log, "QzStringRegistry: WARNING: no string"), -1) << "see " << work;
    // The level's tour waits for a child lingering in the first room; this one went on.
    EXPECT_EQ(lineOf(log, "fly-through started"), -1);
    EXPECT_EQ(lineOf(log, "show started"), -1);

    // The save on the flash: the last level entered, from its start, in the
    // first chapter.
    const std::vector<uint8_t> save = bytesOf(work / "run-flash" / "thorn00.sav");
    ASSERT_GE(save.size(), 52u);
    const auto word = [&save](size_t at)
    { return uint32_t(save[at]) << 24 | uint32_t(save[at + 1]) << 16 | uint32_t(save[at + 2]) << 8 | save[at + 3]; };
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&save[36])), QzSampleJourney().back());
    EXPECT_EQ(word(8), 0u) << "the spawn id";
    EXPECT_EQ(word(28), 1u) << "the chapter";

    std::map<std::string, Picture> shots;
    for (const Shot& s : scaShots)
    {
        ASSERT_TRUE(readPng(shot(work / "run", s.mpName, s.mFrame), shots[s.mpName])) << s.mpName;
    }
    Picture menu, list;
    ASSERT_TRUE(readPng(shot(work / "run", "end", scEndMenu), menu));
    ASSERT_TRUE(readPng(shot(work / "run", "end", scEndList), list));
    // The meter: full, short after the goblin's slashes, full again with its drop.
    EXPECT_LT(meterLeaf(shots["hurt"]), meterLeaf(shots["full"]) - 150);
    EXPECT_GT(meterLeaf(shots["healed"]), meterLeaf(shots["hurt"]) + 150);
    // The camera keeps the child below the middle of the view.
    EXPECT_TRUE(childAt(shots["before"], 320, 420));
    // The crate's sparks.
    EXPECT_EQ(sparks(shots["before"]), 0);
    EXPECT_GT(sparks(shots["sparks"]), 100);
    // The book's options title and its marked last row; the quit's question.
    EXPECT_GT(inkIn(shots["book"], 135, 105, 225, 132), 100) << "the options title";
    // The marker is the page's dark ink, beside the row's first letter.
    const auto marker = [](const Rgb& c) { return c[0] < 60 && c[1] < 60 && c[2] < 60; };
    EXPECT_GT(countIn(shots["book"], 55, 300, 70, 320, marker), 40) << "the marker at the quit row";
    EXPECT_GT(inkIn(shots["confirm"], 200, 228, 440, 252), 200) << "the quit's question";
    // The closing cinematic behind its bars; the credits' light lines on
    // their dark dialog.
    const auto black = [](const Rgb& c) { return c[0] < 8 && c[1] < 8 && c[2] < 8; };
    EXPECT_GT(countIn(shots["farewell"], 0, 0, 640, 30, black), 15000) << "the letterbox's top bar";
    const auto cream = [](const Rgb& c) { return c[0] > 200 && c[1] > 200 && c[2] > 150; };
    EXPECT_GT(countIn(shots["credits"], 60, 110, 580, 300, cream), 1500) << "the credits' lines";
    // Their roll lasts their time: 2 s before they close, the last lines still show.
    EXPECT_GT(countIn(shots["rolling"], 60, 110, 580, 300, cream), 1000) << "the credits' last lines";
    // Back at the front end: the main menu's rows, then the save's row.
    EXPECT_GT(lightIn(menu, 250, 295, 390, 430), 500) << "the main menu's rows";
    EXPECT_GT(countIn(list, 115, 110, 175, 170, [](const Rgb& c) { return c[2] > c[0] + 60 && c[2] > 120; }), 1000)
        << "the child's portrait on the save's row";

    // The sound: the sounds of play in the story level, each heard at its
    // event (counted from the level's chime), and the crate's chime as it
    // breaks.
    const std::vector<float> sound = leftChannel(work / "run.wav");
    const std::vector<size_t> chimes = onsets(toneLevels(sound, QzSampleChimeHz, scWindow), 0.1f);
    ASSERT_GE(chimes.size(), 3u);
    // Frames from the line that ends the arrival: the first swing, and the
    // waiting goblin's death as the last blow lands, with its drop taken.
    const struct
    {
        QzSampleSound mSound;
        int mFrame;
    } heard[] = {
        {QzSampleSwingSound, scWalk + 271}, {QzSampleDeathSound, scWalk + 505}, {QzSamplePickupSound, scWalk + 505}};
    for (const auto& h : heard)
    {
        const size_t window = windowAfter(chimes[1], h.mFrame);
        EXPECT_TRUE(heardFrom(toneLevels(sound, h.mSound.mHz, scWindow), window - 12, window + 60, 0.02f))
            << h.mSound.mpName << " at " << double(window * scWindow) / 32000.0 << " s; see " << work;
    }
    // The crate's chime, 34 s or so after the level's own 2 s into it, over the music.
    const std::vector<float> chime = toneLevels(sound, QzSampleChimeHz, scWindow);
    const std::vector<float> music = toneLevels(sound, QzSampleMusicHz[0], scWindow);
    const size_t crate = windowAfter(chimes[1], scCrateBlow);
    EXPECT_TRUE(heardFrom(chime, crate - 12, crate + 60, 0.05f)) << "the chime as the crate breaks";
    EXPECT_GT(music[crate - 20], 0.02f) << "the music under it";

    // The window's run plays the same journey on the same frames.
    if (server.running())
    {
        ASSERT_EQ(windowEnded, 0) << "the window's run; see " << work;
        expectTheWindowPlaysAsHeadless(work / "window.log", work / "window.txt", work / "run.log", work / "run.txt",
                                       {QzSampleCreditsOver});
    }
    else
    {
        std::printf("The window's run is left out: %s\n", server.why().c_str());
    }
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
// Runs "input.txt" under `work` in a window on `server` and headless, each
// with `extra` arguments, and checks the window's run against the headless one.
void expectTheWindowPlaysAsHeadless(const XvfbServer& server, const fs::path& work,
                                    const std::vector<std::string>& extra, const std::vector<std::string>& events)
{
    std::vector<std::string> arguments = {TARVO_EXECUTABLE,
                                          "--disc",
                                          TARVO_SAMPLE_DISC,
                                          "--headless",
                                          "--flash",
                                          (work / "headless-flash").string(),
                                          "--input",
                                          (work / "input.txt").string(),
                                          "--frame-hashes",
                                          (work / "headless.txt").string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const pid_t runs[] = {startInWindow(server, work, "window", arguments),
                          start(arguments, "", work / "headless.log")};
    for (pid_t run : runs)
    {
        ASSERT_EQ(finish(run, std::chrono::seconds(900)), 0) << "see " << work;
    }
    expectTheWindowPlaysAsHeadless(work / "window.log", work / "window.txt", work / "headless.log",
                                   work / "headless.txt", events);
}

// An input script in a window plays on the game's own frames, as headless,
// whatever the window's frame rate: from start-up through the title to the
// main menu.
TEST(TarvoWindow, AnInputScriptPlaysInAWindowAsHeadless)
{
    XvfbServer server;
    if (!server.running())
    {
        GTEST_SKIP() << server.why();
    }
    const fs::path work = fs::path(testing::TempDir()) / ("script-window-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream out(work / "input.txt");
        writeToFrontEnd(out);
        press(out, scTitlePress, "a");
        endAt(out, scTitlePress + 60);
    }
    expectTheWindowPlaysAsHeadless(server, work, {}, {"ClLevel: Loading shell", "ClLevel: Stabilized"});
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}

// The same over one of the journey's level changes: the garden's goblin
// beaten by the whirlwind, the walk into the way on, and the orchard loaded
// (and saved as it starts).
TEST(TarvoWindow, AJourneysLevelChangePlaysInAWindowAsHeadless)
{
    XvfbServer server;
    if (!server.running())
    {
        GTEST_SKIP() << server.why();
    }
    const fs::path work = fs::path(testing::TempDir()) / ("journey-window-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream out(work / "input.txt");
        writeToLevel(out, "Garden");
        press(out, 60, "minus");
        press(out, 90, "2");
        after(out, QzSampleGardenGoblinDying);
        hold(out, 30, "stick=0,0.5");
        hold(out, 90);
        after(out, "ClLevel: Loading Orchard");
        after(out, "ClLevel: Stabilized");
        endAt(out, 60);
    }
    expectTheWindowPlaysAsHeadless(server, work, {"--dev", "LEVEL=Garden"},
                                   {QzSampleGardenGoblinDying, "ClLevel: Loading Orchard"});
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
