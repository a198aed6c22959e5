#pragma once
// Runs the program as a person runs it and reads what it wrote.
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace tarvorun
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program, run as a person runs it, with its output in a log file; it
// dies with the test.
inline pid_t start(const std::vector<std::string>& arguments, const std::string& display, const fs::path& log)
{
    const pid_t pid = fork();
    if (pid != 0)
    {
        return pid;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    if (display.empty())
    {
        unsetenv("DISPLAY");
    }
    else
    {
        setenv("DISPLAY", display.c_str(), 1);
    }
    std::vector<char*> argv;
    for (const std::string& a : arguments)
    {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// The exit status, or -1 when it did not end in time (it is then killed).
inline int finish(pid_t pid, std::chrono::seconds limit)
{
    const Clock::time_point end = Clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0)
    {
        if (Clock::now() > end)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string shot(const fs::path& folder, int frame)
{
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%06d.png", frame);
    return (folder / name).string();
}

// How many shots lie in the folder.
inline int shots(const fs::path& folder)
{
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
    {
        count += entry.path().filename().string().rfind("frame-", 0) == 0;
    }
    return count;
}

struct Picture
{
    uint32_t mWidth = 0, mHeight = 0;
    std::vector<uint8_t> mRgba;
};

inline bool readPng(const std::string& path, Picture& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
    {
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.mWidth = image.width;
    out.mHeight = image.height;
    out.mRgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.mRgba.data(), 0, nullptr) != 0;
}

// A button of player 1's Nunchuk held for five frames from `frame`.
inline void press(std::ostream& out, int frame, const char* button)
{
    out << frame << " 0 nunchuk " << button << "\n" << frame + 5 << " 0 nunchuk\n";
}

// Player 1's Nunchuk in state `state` (buttons and stick, empty for none) from
// `frame` on.
inline void hold(std::ostream& out, int frame, const std::string& state = "")
{
    out << frame << " 0 nunchuk" << (state.empty() ? "" : " ") << state << "\n";
}

// The input script's steps below count from the frame that logged a line
// holding `text` (the first one after the previous such line's), as steps
// count from the run's start: a shot at n is the n-th frame after that one,
// and a controller step at n is read by the frame before it.
inline void after(std::ostream& out, const std::string& text)
{
    out << "after \"" << text << "\"\n";
}

// The shot of `frame` (counted as the steps around it), named for the line
// it counts from: `stem`-NNNNNN.png in the --shots folder.
inline void shotAt(std::ostream& out, int frame, const std::string& stem)
{
    char name[64];
    std::snprintf(name, sizeof(name), "%s-%06d", stem.c_str(), frame);
    out << frame << " shot " << name << "\n";
}

inline void shotsAt(std::ostream& out, std::initializer_list<int> frames, const std::string& stem)
{
    for (int f : frames)
    {
        shotAt(out, f, stem);
    }
}

inline std::string shot(const fs::path& folder, const std::string& stem, int frame)
{
    char name[64];
    std::snprintf(name, sizeof(name), "%s-%06d.png", stem.c_str(), frame);
    return (folder / name).string();
}

// The run ends with `frame`.
inline void endAt(std::ostream& out, int frame)
{
    out << frame << " end\n";
}

// The input script's start on player 1's remote with a Nunchuk: A every 40
// frames from 400 to 1260 skips the start-up screens (the console's own, the
// same before every level).
inline void writeStartUpSkips(std::ostream& out)
{
    out << "1 0 nunchuk\n";
    for (int f = 400; f < 1300; f += 40)
    {
        press(out, f, "a");
    }
}

// Past the start-up screens the front end's level runs; frames below count
// from its start, and A on the title at `scTitlePress` ends the title screen.
constexpr int scTitlePress = 285;
inline void writeToFrontEnd(std::ostream& out)
{
    writeStartUpSkips(out);
    after(out, "ClLevel: Loading shell");
    after(out, "ClLevel: Stabilized");
}

// Then A on the title opens the main menu. New Game, the first empty slot,
// the difficulty and the brightness start the first chapter's movie; frames
// count from its start.
inline void writeToMovie(std::ostream& out)
{
    writeToFrontEnd(out);
    for (int f : {scTitlePress, scTitlePress + 60, scTitlePress + 100, scTitlePress + 140, scTitlePress + 180})
    {
        press(out, f, "a");
    }
    after(out, "InFmvSource: Playing nf01");
}

// A run that plays in the story level starts it straight after the start-up
// screens (`inStoryLevel` among its arguments), as the further levels start:
// the front end and New Game have runs of their own, and every other run
// saves their 600 frames. Frames count from the level's start: its first
// frames show from `scArrivalShown`, its start cinematic ("Arrival", 2 s,
// and the tick its deferred start waits) behind letterbox bars.
constexpr int scArrivalShown = 2;
inline void writeToArrival(std::ostream& out)
{
    writeStartUpSkips(out);
    after(out, "ClLevel: Loading MansionD");
    after(out, "arrival started");
}

// `arguments` and those that start the story level at once.
inline std::vector<std::string> inStoryLevel(std::vector<std::string> arguments = {})
{
    arguments.insert(arguments.end(), {"--dev", "LEVEL=MansionD"});
    return arguments;
}

// Play starts where the watched cinematic ends, `scPlay` frames after the
// line that ends it: the level's timers run from there. The run tests that
// play in the story level count their input and shots from that line.
constexpr int scPlay = 2;
inline void writeToPlay(std::ostream& out)
{
    writeToArrival(out);
    after(out, "arrival ended");
}

// From `from` frames into play, the camera turned left with the d-pad in
// the second before: on at a walk along the camera's view (the stick's
// heading is relative to the camera's) towards the first doorway; stopped,
// the camera turned right, and on through it into the second room, up the
// low step, off it and against the high one, 2.4 from the room's north
// wall: stopped there `scAtTheHighStep` frames on.
constexpr int scAtTheHighStep = 178;
inline void writeWalkToTheHighStep(std::ostream& out, int from)
{
    hold(out, from - 30, "left");
    hold(out, from - 3);
    hold(out, from, "stick=0,0.5");
    hold(out, from + 41);
    hold(out, from + 44, "right");
    hold(out, from + 62);
    hold(out, from + 65, "stick=0,0.5");
    hold(out, from + scAtTheHighStep);
}

// That walk; then the camera turned left to the next doorway, and on at a
// run over the health drop and through the doorway into the third room,
// stopped there `scInTheThirdRoom` frames on.
constexpr int scInTheThirdRoom = 261;
inline void writeWalkToTheThirdRoom(std::ostream& out, int from)
{
    writeWalkToTheHighStep(out, from);
    hold(out, from + 181, "left");
    hold(out, from + 192);
    hold(out, from + 195, "stick=0,1");
    hold(out, from + scInTheThirdRoom);
}

// That walk, then, towards the goblin waiting in the third room, a swing; Z
// blocks and the stick moved while blocking evades into the ready stance;
// up to the goblin at a walk, then three blows.
inline void writeWalkAndFightSteps(std::ostream& out, int from)
{
    writeWalkToTheThirdRoom(out, from);
    press(out, from + 271, "b");
    hold(out, from + 301, "z");
    hold(out, from + 321, "z stick=0,-0.5");
    hold(out, from + 341, "z");
    hold(out, from + 356);
    hold(out, from + 371, "stick=0,0.5");
    hold(out, from + 411);
    for (int f : {421, 461, 501})
    {
        press(out, from + f, "b");
    }
}

// After that fight, a few steps on to the crate that came in past the
// goblin, B breaks it; on, bearing right, to the save point by the far
// wall ("save point reached"), which saves a game that has a slot.
inline void writeOnToTheSavePoint(std::ostream& out, int from)
{
    hold(out, from + 516, "stick=0,0.5");
    hold(out, from + 534);
    press(out, from + 546, "b");
    hold(out, from + 626, "stick=0.35,0.4");
    hold(out, from + 680);
}

// A further story level of the sample disc starts straight after the
// start-up screens with `--dev LEVEL=<name>`; frames count from its start,
// and its first frames show from `scLevelStart`.
constexpr int scLevelStart = 423;
inline void writeToLevel(std::ostream& out, const std::string& level)
{
    writeStartUpSkips(out);
    after(out, "ClLevel: Loading " + level);
    after(out, "ClLevel: Stabilized");
}

// No run waits longer than this for the lines its steps count from: runs
// end with their script (`endAt`), and this only stops one that goes wrong.
constexpr int scFrameLimit = 8000;

// A headless run named `name` under `work` with the input file `input`
// there: its own flash, shots and frame hashes ("<name>-flash", "<name>/",
// "<name>.txt").
inline std::vector<std::string> runArguments(const fs::path& work, const std::string& name, const std::string& input)
{
    return {TARVO_EXECUTABLE,
            "--disc",
            TARVO_SAMPLE_DISC,
            "--flash",
            (work / (name + "-flash")).string(),
            "--headless",
            "--frames",
            std::to_string(scFrameLimit),
            "--input",
            (work / input).string(),
            "--shots",
            (work / name).string(),
            "--frame-hashes",
            (work / (name + ".txt")).string()};
}

// A headless run named `name` of the further level `level` under `work`:
// its input `input`, flash "<name>-flash", shots in "<name>/", frame
// hashes in "<name>.txt".
inline std::vector<std::string> levelRun(const fs::path& work, const std::string& name, const std::string& level,
                                         const std::string& input = "input.txt")
{
    std::vector<std::string> arguments = runArguments(work, name, input);
    arguments.insert(arguments.end(), {"--dev", "LEVEL=" + level});
    return arguments;
}

// Two headless runs of the sample disc with the input "input.txt" under
// `work`, side by side: run0 and run1, each with its own flash, shots, frame
// hashes and log named after it ("run0-flash", "run0/", "run0.txt",
// "run0.log"), and `extra` arguments, "{run}" in them standing for the run's
// name. True when both end well within `limit`.
inline bool runTwice(const fs::path& work, std::chrono::seconds limit, const std::vector<std::string>& extra = {})
{
    pid_t runs[2];
    for (int r = 0; r < 2; ++r)
    {
        const std::string name = "run" + std::to_string(r);
        std::vector<std::string> arguments = runArguments(work, name, "input.txt");
        for (std::string argument : extra)
        {
            const size_t at = argument.find("{run}");
            arguments.push_back(at == std::string::npos ? argument : argument.replace(at, 5, name));
        }
        runs[r] = start(arguments, "", work / (name + ".log"));
    }
    bool ended = true;
    for (pid_t run : runs)
    {
        ended = finish(run, limit) == 0 && ended;
    }
    return ended;
}

inline std::vector<std::string> lines(const fs::path& path)
{
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
    {
        out.push_back(line);
    }
    return out;
}

// The frame that logged the line an `after "TEXT"` step waited for, as the
// run's log gives it; -1 when it never came.
inline int frameOf(const fs::path& log, const std::string& text)
{
    const std::string prefix = "tarvo: frame ", middle = " logged \"" + text + "\"";
    for (const std::string& line : lines(log))
    {
        const size_t at = line.find(middle);
        if (line.rfind(prefix, 0) == 0 && at != std::string::npos)
        {
            return std::atoi(line.c_str() + prefix.size());
        }
    }
    return -1;
}

// How many lines of the file are `line`.
inline int countLines(const fs::path& path, const std::string& line)
{
    int count = 0;
    for (const std::string& l : lines(path))
    {
        count += l == line;
    }
    return count;
}

// The value of the key of hash `hash` in a --store-dump file ("hash value"
// in hex and decimal), `missing` when the dump lacks it.
inline int storeValue(const fs::path& dump, unsigned int hash, int missing = -1)
{
    int found = missing;
    for (const std::string& line : lines(dump))
    {
        unsigned int key = 0;
        int value = 0;
        if (std::sscanf(line.c_str(), "%x %d", &key, &value) == 2 && key == hash)
        {
            found = value;
        }
    }
    return found;
}

// The value of the key named `name` in a --store-dump file, `missing` when
// the dump does not name it.
inline int storeValue(const fs::path& dump, const std::string& name, int missing = -1)
{
    int found = missing;
    for (const std::string& line : lines(dump))
    {
        unsigned int key = 0;
        int value = 0;
        int used = 0;
        if (std::sscanf(line.c_str(), "%x %d %n", &key, &value, &used) == 2 && used > 0 &&
            line.compare(size_t(used), std::string::npos, name) == 0)
        {
            found = value;
        }
    }
    return found;
}
} // namespace tarvorun
