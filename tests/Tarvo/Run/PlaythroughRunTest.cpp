// One whole session of play, driven by the input script in this folder
// ("playthrough.input"): start-up, New Game, the walk and the fight in the
// story level, the goblin's drop, the crate, the save point, the net's catch
// of a sprite, the pause book's quit to the front end and Load Game of that
// save. Each step is checked
// where a player would see or hear it; two runs give the same frames and
// sound, and a run with one press changed parts from them only after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunPictures.h"
#include "RunSound.h"
#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"
#include "support/XDisplay.h"

namespace
{
using namespace tarvorun;

// The script's story-level steps, from the line that ends the watched
// arrival (play starts `scPlay` frames after it): the walk starts 16 s in.
constexpr int scWalk = scPlay + 472;
// The crate's blow (the press the third run changes) and the last frame run.
constexpr int scCrateBlow = scWalk + 520;
constexpr int scLast = scWalk + 1794;
// Shots: the child on the low step; the meter full after the second room's
// drop, short after the goblin's slashes, full again with its drop (taken as
// the goblin dies, 479 frames into the walk); the crate before the blow and
// its sparks after; the capture page with the sprite's picture painted, the
// room after the catch; the book at its quit row, the quit's confirmation,
// the main menu, the save list; the child back at the save point.
constexpr int scOnStep = scWalk + 135, scMeterFull = scWalk + 220, scMeterHurt = scWalk + 470,
              scMeterHealed = scWalk + 512, scBeforeBlow = scWalk + 516, scSparks = scWalk + 548,
              scPainted = scWalk + 915, scCaught = scWalk + 1115, scBookQuitRow = scWalk + 1335,
              scConfirm = scWalk + 1405, scMainMenu = scWalk + 1495, scSaveList = scWalk + 1615,
              scBackAtSave = scWalk + 1785;

// A run that skips the arrival (which a first viewing allows only with the
// development setting): A a second into it ends it at once, and the story
// level's steps follow its end. Its run goes on to the save point.
constexpr int scSkipPress = scArrivalShown + 30;
constexpr int scSkipLast = scWalk + 649;

// The script as committed, with the shots and the run's last frame `last`
// of its story level; `change`, when given, replaces the words of the story
// level's step at that frame. `skip` adds the arrival's skip.
std::string playthroughInput(int last, int changeFrame = -1, const std::string& change = "", bool skip = false)
{
    std::ifstream in(std::string(TARVO_TEST_SOURCE) + "/Tarvo/Run/playthrough.input");
    std::ostringstream out;
    bool story = false;
    for (std::string line; std::getline(in, line);)
    {
        if (line == "after \"arrival ended\"")
        {
            if (skip)
            {
                after(out, "arrival started");
                press(out, scSkipPress, "a");
            }
            story = true;
        }
        int frame = 0;
        int used = 0;
        if (story && changeFrame >= 0 && std::sscanf(line.c_str(), "%d%n", &frame, &used) == 1 && frame == changeFrame)
        {
            line = std::to_string(frame) + " 0 nunchuk " + change;
        }
        out << line << "\n";
    }
    shotsAt(out,
            {scOnStep, scMeterFull, scMeterHurt, scMeterHealed, scBeforeBlow, scSparks, scPainted, scCaught,
             scBookQuitRow, scConfirm, scMainMenu, scSaveList, scBackAtSave},
            "play");
    endAt(out, last);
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

// Off: the sprite's hovering flight draws from the game's one random sequence,
// which every cue started also draws from, so the play sounds before the save
// point move the sprite away from the script's timed swing of the net.
TEST(TarvoRun, DISABLED_TheScriptedPlaythroughPlaysTheStoryLevelSavesQuitsAndLoadsTheSave)
{
    const fs::path work = fs::path(testing::TempDir()) / ("playthrough-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const std::string input = playthroughInput(scLast);
    ASSERT_NE(input.find("\n" + std::to_string(scCrateBlow) + " 0 nunchuk b\n"), std::string::npos)
        << "the script's crate blow is where this test looks for it";
    {
        std::ofstream(work / "input.txt") << input;
        // Z (a block) instead of the crate's blow.
        std::ofstream(work / "changed.txt") << playthroughInput(scCrateBlow + 59, scCrateBlow, "z");
        std::ofstream(work / "skipped.txt") << playthroughInput(scSkipLast, -1, "", true);
    }
    // Two runs of the script, one with the crate's blow changed, one that
    // skips the arrival.
    pid_t runs[4];
    for (int r = 0; r < 4; ++r)
    {
        const std::string name = "run" + std::to_string(r);
        const char* inputs[] = {"input.txt", "input.txt", "changed.txt", "skipped.txt"};
        std::vector<std::string> arguments = runArguments(work, name, inputs[r]);
        arguments.insert(arguments.end(), {"--audio-out", (work / (name + ".wav")).string()});
        if (r == 3)
        {
            // A first viewing is not skippable.
            arguments.insert(arguments.end(), {"--dev", "ALLOW_IGC_SKIP=1"});
        }
        runs[r] = start(arguments, "", work / (name + ".log"));
    }
    for (pid_t run : runs)
    {
        ASSERT_EQ(finish(run, std::chrono::seconds(900)), 0) << "see " << work;
    }

    // Two runs of the script: the same frames, the same sound.
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt"));
    EXPECT_TRUE(bytesOf(work / "run0.wav") == bytesOf(work / "run1.wav")) << "the two runs' sound differs";
    // The changed press: the same frames up to it, others after it.
    const auto same = hashes(work / "run0.txt");
    const auto changed = hashes(work / "run2.txt");
    ASSERT_GT(changed.size(), 100u);
    size_t parted = 0;
    while (parted < changed.size() && parted < same.size() && changed[parted] == same[parted])
    {
        ++parted;
    }
    ASSERT_LT(parted, changed.size()) << "the changed press changed nothing";
    EXPECT_GE(changed[parted].first, frameOf(work / "run2.log", "arrival ended") + scCrateBlow)
        << "the runs parted before the changed press";

    // The game's events in the order played, each once.
    const std::vector<std::string> log = lines(work / "run0.log");
    const int dying = lineOf(log, "goblin dying");
    const int picked = lineOf(log, "health picked up", dying);
    const int broken = lineOf(log, "crate broken", picked);
    const int reached = lineOf(log, "save point reached", broken);
    const int saved = lineOf(log, "autosaving to thorn00.sav; level MansionD, spawnid 1", reached);
    const int captured = lineOf(log, "ClSpriteCaptureWidget: the game ends: captured", saved);
    const int caught = lineOf(log, "net sprite caught", captured);
    const int shell = lineOf(log, "ClLevel: Loading shell", caught);
    const int loaded = lineOf(log, "ClLevel: Loading MansionD", shell);
    const int back = lineOf(log, "back at the save point", loaded);
    EXPECT_GT(lineOf(log, "child Attack"), 0);
    EXPECT_LT(lineOf(log, "child Attack"), dying) << "the child strikes before the goblin dies";
    for (const int line : {dying, picked, broken, reached, saved, captured, caught, shell, loaded, back})
    {
        EXPECT_GE(line, 0) << "a step of the playthrough is missing from the log; see " << work;
    }
    EXPECT_EQ(lineOf(log, "goblin dying", dying), -1);
    EXPECT_EQ(lineOf(log, "crate broken", broken), -1);
    EXPECT_EQ(lineOf(log, "the game ends: not captured"), -1);
    // The level's tour waits for a child lingering in the first room; this one went on.
    EXPECT_EQ(lineOf(log, "fly-through started"), -1);
    EXPECT_EQ(lineOf(log, "show started"), -1);
    EXPECT_EQ(lineOf(log, "opening started"), -1);
    EXPECT_EQ(lineOf(lines(work / "run2.log"), "crate broken"), -1) << "a block does not break the crate";

    // The skipped arrival: the same frames up to the press; play starts
    // earlier, and from there the walk, the fight, the drop, the crate and the
    // save point come as in the watched run, on the same input moved with it.
    const auto skipped = hashes(work / "run3.txt");
    const int skippedEnd = frameOf(work / "run3.log", "arrival ended");
    EXPECT_LT(skippedEnd, frameOf(work / "run0.log", "arrival ended")) << "play starts earlier";
    ASSERT_EQ(skipped.size(), size_t(skippedEnd + scSkipLast + 1));
    const int skipPress = frameOf(work / "run3.log", "arrival started") + scSkipPress;
    EXPECT_TRUE(std::equal(skipped.begin(), skipped.begin() + skipPress, same.begin()));
    const std::vector<std::string> skippedLog = lines(work / "run3.log");
    const int skip = lineOf(skippedLog, "QzSkipIgcHandler: skipped");
    EXPECT_GT(skip, lineOf(skippedLog, "arrival started"));
    int step = skip;
    for (const char* event : {"goblin dying", "health picked up", "crate broken", "save point reached"})
    {
        step = lineOf(skippedLog, event, step);
        EXPECT_GE(step, 0) << event << " is missing from the skipped run, or out of order; see " << work;
    }

    // The save on the flash: the story level in the first chapter, at the
    // save point's respawn id.
    const std::vector<uint8_t> save = bytesOf(work / "run0-flash" / "thorn00.sav");
    ASSERT_GE(save.size(), 52u);
    const auto word = [&save](size_t at)
    { return uint32_t(save[at]) << 24 | uint32_t(save[at + 1]) << 16 | uint32_t(save[at + 2]) << 8 | save[at + 3]; };
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&save[36])), QzSampleStoryLevel);
    EXPECT_EQ(word(8), uint32_t(QzSampleSavePointRespawnId));
    EXPECT_EQ(word(28), 1u) << "the chapter";

    Picture onStep, full, hurt, healed, before, burst, painted, afterCatch, book, confirm, menu, list, backAtSave;
    const struct
    {
        int mFrame;
        Picture* mpPicture;
    } shots[] = {{scOnStep, &onStep},        {scMeterFull, &full},  {scMeterHurt, &hurt},  {scMeterHealed, &healed},
                 {scBeforeBlow, &before},    {scSparks, &burst},    {scPainted, &painted}, {scCaught, &afterCatch},
                 {scBookQuitRow, &book},     {scConfirm, &confirm}, {scMainMenu, &menu},   {scSaveList, &list},
                 {scBackAtSave, &backAtSave}};
    for (const auto& s : shots)
    {
        ASSERT_TRUE(readPng(shot(work / "run0", "play", s.mFrame), *s.mpPicture)) << s.mFrame;
    }
    // The camera keeps the child below the middle of the view.
    for (const Picture* p : {&onStep, &before, &backAtSave})
    {
        EXPECT_TRUE(childAt(*p, 320, 420));
    }
    // The meter: full, short after the goblin's slashes, full again with its drop.
    EXPECT_LT(meterLeaf(hurt), meterLeaf(full) - 150);
    EXPECT_GT(meterLeaf(healed), meterLeaf(hurt) + 150);
    EXPECT_GT(meterLeaf(backAtSave), meterLeaf(hurt) + 150) << "the loaded game has the saved health";
    // The crate's sparks.
    EXPECT_EQ(sparks(before), 0);
    EXPECT_GT(sparks(burst), 100);
    // The capture page's parchment with the sprite's green body painted in;
    // gone after the catch, the child in view again.
    const auto parchment = [](const Rgb& c) { return c[0] > 220 && c[1] > 205 && c[2] > 160 && c[2] < 200; };
    const auto green = [](const Rgb& c) { return c[1] > 170 && c[0] < 80 && c[2] < 100; };
    EXPECT_GT(countIn(painted, 260, 260, 420, 370, parchment), 15000) << "the capture page";
    EXPECT_GT(countIn(painted, 440, 200, 500, 260, green), 2000) << "the painted body";
    EXPECT_EQ(countIn(afterCatch, 260, 260, 420, 370, parchment), 0);
    EXPECT_EQ(countIn(afterCatch, 440, 200, 500, 260, green), 0);
    EXPECT_TRUE(childAt(afterCatch, 320, 420));
    // The book's options title and its marked last row; the quit's question
    // on its cream dialog; the main menu's rows; the save list's row.
    EXPECT_GT(inkIn(book, 135, 105, 225, 132), 100) << "the options title";
    // The row marker's grey is no warmer than blue; the paper's is.
    const auto marker = [](const Rgb& c) { return c[2] >= c[0] && c[0] > 120; };
    EXPECT_GT(countIn(book, 55, 300, 70, 320, marker), 10) << "the marker at the quit row";
    EXPECT_EQ(countIn(book, 55, 190, 70, 295, marker), 0) << "no marker at the rows above it";
    EXPECT_GT(inkIn(confirm, 200, 228, 440, 252), 200) << "the quit's question";
    EXPECT_GT(lightIn(menu, 250, 295, 390, 430), 500) << "the main menu's rows";
    // The save's row names what it holds (a damaged save's shows no portrait
    // and no play time): the child's portrait, its play time at the right.
    EXPECT_GT(countIn(list, 190, 110, 250, 170, [](const Rgb& c) { return c[2] > c[0] + 60 && c[2] > 120; }), 1000)
        << "the child's portrait";
    EXPECT_GT(countIn(list, 485, 150, 600, 170, [](const Rgb& c) { return c[0] < 90 && c[1] < 80 && c[2] < 60; }),
              100)
        << "the save's play time";

    // The sound: the level's music under the crate's chime, which plays as it
    // breaks, 31 s or so after the level's own chime 2 s into it.
    const std::vector<float> sound = leftChannel(work / "run0.wav");
    const size_t window = 1600; // 50 ms
    const std::vector<float> chime = toneLevels(sound, QzSampleChimeHz, window);
    const std::vector<float> music = toneLevels(sound, QzSampleMusicHz[0], window);
    const std::vector<size_t> chimes = onsets(chime, 0.02f);
    // The front end's, the story level's, the crate's, the front end's, the loaded level's.
    ASSERT_EQ(chimes.size(), 5u);
    const double seconds = double(chimes[2] - chimes[1]) * double(window) / 32000.0;
    const double expected = double(scCrateBlow - scPlay) / 30.0 - 2.0;
    EXPECT_NEAR(seconds, expected, 1.5);
    EXPECT_GT(chime[chimes[2] + 2], 0.05f) << "the chime's energy as the crate breaks";
    EXPECT_GT(music[chimes[2] - 4], 0.02f) << "the music under it";
    EXPECT_GT(music[chimes[2] + 2], 0.02f);
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
// An input script in a window plays on the game's own frames, as headless,
// whatever the window's frame rate: from start-up through the title to the
// main menu, the window's run logs its events at the frames the headless run
// does, shows the same frames at them and ends where it ends.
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
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string hashesOf[] = {"window.txt", "headless.txt"};
    pid_t runs[2];
    for (int r = 0; r < 2; ++r)
    {
        std::vector<std::string> arguments = {TARVO_EXECUTABLE,
                                              "--disc",
                                              TARVO_SAMPLE_DISC,
                                              "--flash",
                                              (work / ("flash" + std::to_string(r))).string(),
                                              "--input",
                                              (work / "input.txt").string(),
                                              "--frame-hashes",
                                              (work / hashesOf[r]).string()};
        if (r == 1)
        {
            arguments.push_back("--headless");
        }
        runs[r] = start(arguments, r == 0 ? server.name() : "", work / (std::to_string(r) + ".log"));
    }
    for (pid_t run : runs)
    {
        ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work;
    }
    const fs::path windowLog = work / "0.log", headlessLog = work / "1.log";
    const auto window = hashes(work / "window.txt");
    const auto headless = hashes(work / "headless.txt");
    ASSERT_EQ(window.size(), headless.size()) << "the window's run ends elsewhere";
    for (const char* event : {"ClLevel: Loading shell", "ClLevel: Stabilized"})
    {
        const int frame = frameOf(headlessLog, event);
        ASSERT_GT(frame, 0) << event;
        EXPECT_EQ(frameOf(windowLog, event), frame) << event;
        EXPECT_EQ(window[size_t(frame)], headless[size_t(frame)]) << event;
    }
    EXPECT_EQ(window.back(), headless.back()) << "the last frame";
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
