#include <gtest/gtest.h>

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
#include <string>
#include <thread>
#include <vector>

#include "support/XDisplay.h"

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program, run as a person runs it, with its output in a log file; it
// dies with the test.
pid_t start(const std::vector<std::string>& arguments, const std::string& display, const fs::path& log)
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
int finish(pid_t pid, std::chrono::seconds limit)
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

std::string shot(const fs::path& folder, int frame)
{
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%06d.png", frame);
    return (folder / name).string();
}

// How many shots lie in the folder.
int shots(const fs::path& folder)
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

bool readPng(const std::string& path, Picture& out)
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

std::vector<std::string> lines(const fs::path& path)
{
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
    {
        out.push_back(line);
    }
    return out;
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
