#pragma once
// Runs the program as a person runs it and reads what it wrote.
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

// The input script's start on player 1's remote with a Nunchuk: A every 40
// frames from 400 to 1260 skips the start-up screens; by 1900 the front end's
// title shows.
inline void writeToTitle(std::ostream& out)
{
    out << "1 0 nunchuk\n";
    for (int f = 400; f < 1300; f += 40)
    {
        press(out, f, "a");
    }
}

// Then A on the title (1900) opens the main menu. New Game (1960), the first
// empty slot (2000), the difficulty (2040) and the brightness (2080) start the
// story level after the first chapter's movie (from about frame 2183): its
// first frames show from frame `scStoryLevelShown`, its start cinematic
// ("Arrival", 2 s, and the tick its deferred start waits) behind letterbox
// bars. Play starts where the watched cinematic ends, at `scStoryShown`: the
// level's timers run from there. The run tests that play in the story level
// time their input and shots from `scStoryShown`.
constexpr int scStoryLevelShown = 2202;
constexpr int scStoryArrivalFrames = 61;
constexpr int scStoryShown = scStoryLevelShown + scStoryArrivalFrames;
inline void writeStartUp(std::ostream& out)
{
    writeToTitle(out);
    for (int f : {1900, 1960, 2000, 2040, 2080})
    {
        press(out, f, "a");
    }
}

// A further story level of the sample disc starts straight after the
// start-up screens (`writeToTitle`'s input) with `--dev LEVEL=<name>`; its
// first frames show from about frame `scLevelShown`.
constexpr int scLevelShown = 2040;

// A headless run named `name` of the further level `level` under `work`:
// its input "input.txt", flash "<name>-flash", shots in "<name>/", frame
// hashes in "<name>.txt".
inline std::vector<std::string> levelRunArguments(const fs::path& work, const std::string& name,
                                                  const std::string& level, int frames, const std::string& shotFrames)
{
    std::vector<std::string> arguments = {TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC,
                                          "--flash", (work / (name + "-flash")).string(), "--headless",
                                          "--frames", std::to_string(frames), "--input",
                                          (work / "input.txt").string(), "--shots", (work / name).string(),
                                          "--shot-frames", shotFrames, "--frame-hashes",
                                          (work / (name + ".txt")).string(), "--dev", "LEVEL=" + level};
    return arguments;
}

// The frames as a --shot-frames list.
inline std::string frameList(std::initializer_list<int> frames)
{
    std::string list;
    for (int f : frames)
    {
        list += (list.empty() ? "" : ",") + std::to_string(f);
    }
    return list;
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
} // namespace tarvorun
