#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>

#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/DVD/DVD.h"
#include "HostSdk/NAND/NAND.h"
#include "HostSdk/PAD/WPAD.h"
#include "HostSdk/SC/SC.h"
#include "HostSdk/VI/VI.h"
#include "HostSdk/VI/VIInputMap.h"
#include "HostSdk/VI/VIWindow.h"
#include "HostSdk/AX/AX.h"
#include "QzEngine/Platform/ClEngineWii.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Wii/ClWii.h"
#include "Tarvo/ClGame.h"
#include "Tarvo/GameConsole/ClGameConsole.h"

namespace
{
const ClEngineInitParameters scEngineParameters = {
    2,  // mPlayerCount
    10, // mStringCollectionCount
};

const ClMachineInitParameters scMachineParameters = {
    &ClGameConsole::machineConsoleInitializeCallback,
    &ClGameConsole::machineConsoleDrawCallback,
    175.0f, // mLoadThrottle
    1.0f,   // mRetickThreshold
    15,     // mMinFPS
};

struct HostOptions
{
    const char* mpDisc = nullptr;  // the sample disc beside the executable
    const char* mpFlash = nullptr; // the flash stand-in's default folder
    bool mbHeadless = false;
    bool mbRealtime = false;
    const char* mpFrameHashes = nullptr;
    long mFrameLimit = -1;
    const char* mpInputScript = nullptr;
    const char* mpShotFolder = nullptr;
    std::set<long> mShotFrames; // empty: every frame
    bool mbLogPage = false;
    const char* mpInputMap = nullptr;
    bool mbFreeRun = false;
    const char* mpAudioOut = nullptr;
};

void usage(FILE* out = stderr)
{
    std::fprintf(out, "usage: tarvo [--disc FOLDER] [--flash FOLDER] [--headless [--realtime]] [--frames N]"
                      " [--input FILE] [--input-map FILE] [--free-run] [--mem2 MIB] [--log-page]\n"
                      "             [--shots FOLDER [--shot-frames LIST]] [--frame-hashes FILE] [--language L]"
                      " [--aspect A] [--sound S]\n"
                      "             [--audio-out FILE] [--dev KEY=VALUE]...\n"
                      "  --disc FOLDER  the disc folder (default: the sample disc the build wrote,\n"
                      "                 build/disc)\n"
                      "  --flash FOLDER the flash folder for saves, profiles and settings\n"
                      "                 (default: $XDG_DATA_HOME/tarvo/flash)\n"
                      "  --headless     no window (the default is a window; keys in README): render\n"
                      "                 to memory, on console time: each retrace\n"
                      "                 wait moves time on by one field, so runs repeat\n"
                      "  --realtime     with --headless, keep time on the host clock\n"
                      "  --frames N     stop after N frames\n"
                      "  --input FILE   scripted controller input, one step per line\n"
                      "  --input-map FILE  what keys and game controllers drive in a window\n"
                      "  --input-map-defaults  print the built-in input map and exit\n"
                      "  --free-run     in a window, run as fast as the host can (on console time)\n"
                      "  --mem2 MIB     size of the second arena in MiB (default 64)\n"
                      "  --log-page     the loading console shows the log instead of the loading screen\n"
                      "  --shots FOLDER write shown frames as FOLDER/frame-NNNNNN.png\n"
                      "  --shot-frames LIST  only these frames (numbers from 0, comma separated;\n"
                      "                 default every frame)\n"
                      "  --frame-hashes FILE  write \"frame hash\" for every shown frame\n"
                      "  --audio-out FILE  write the sound of the game loop as a 16-bit stereo\n"
                      "                 32 kHz WAV file (with --headless, on console time)\n"
                      "                 (a 64-bit FNV-1a hash of its pixels, in hex)\n"
                      "  --language L   the console's language: en, de, fr, es, it, nl, ja (default en)\n"
                      "  --aspect A     the console's picture: 4:3 or 16:9 (default 4:3)\n"
                      "  --sound S      the console's sound: mono, stereo, surround (default stereo)\n"
                      "  --dev KEY=VALUE  a development variable (repeatable; a later one of the\n"
                      "                 same key wins): integers separated by commas, else a\n"
                      "                 string (in double quotes to keep digits a string);\n"
                      "                 e.g. --dev VIEWER=input, --dev MODE=test, --dev CLEAR_COLOR=0,0,64\n"
                      "  --help         this list\n");
}

// "0,5,10": frame numbers, each a plain decimal number.
bool parseFrameList(const char* text, std::set<long>& frames)
{
    while (*text)
    {
        char* end = nullptr;
        const long frame = std::strtol(text, &end, 10);
        if (end == text || frame < 0 || (*end != ',' && *end != 0))
        {
            return false;
        }
        frames.insert(frame);
        text = *end ? end + 1 : end;
    }
    return !frames.empty();
}

// The console settings a host option sets.
struct ConsoleSetting
{
    const char* mpOption;
    bool (*mpParse)(const char* text, uint8_t& value);
    void (*mpSet)(uint8_t value);
};
constexpr ConsoleSetting scaConsoleSettings[] = {
    {"--language", SCHostParseLanguage, SCHostSetLanguage},
    {"--aspect", SCHostParseAspectRatio, SCHostSetAspectRatio},
    {"--sound", SCHostParseSoundMode, SCHostSetSoundMode},
};

const ConsoleSetting* findConsoleSetting(const char* option)
{
    for (const ConsoleSetting& setting : scaConsoleSettings)
    {
        if (std::strcmp(option, setting.mpOption) == 0)
        {
            return &setting;
        }
    }
    return nullptr;
}

bool parse(int argc, char** argv, HostOptions& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)
        {
            usage(stdout);
            std::exit(0);
        }
        else if (std::strcmp(arg, "--disc") == 0 && hasValue)
        {
            options.mpDisc = argv[++i];
        }
        else if (std::strcmp(arg, "--flash") == 0 && hasValue)
        {
            options.mpFlash = argv[++i];
        }
        else if (std::strcmp(arg, "--log-page") == 0)
        {
            options.mbLogPage = true;
        }
        else if (std::strcmp(arg, "--headless") == 0)
        {
            options.mbHeadless = true;
        }
        else if (std::strcmp(arg, "--realtime") == 0)
        {
            options.mbRealtime = true;
        }
        else if (std::strcmp(arg, "--free-run") == 0)
        {
            options.mbFreeRun = true;
        }
        else if (std::strcmp(arg, "--input-map") == 0 && hasValue)
        {
            options.mpInputMap = argv[++i];
        }
        else if (std::strcmp(arg, "--input-map-defaults") == 0)
        {
            std::fputs(VIHostDefaultInputMap(), stdout);
            std::exit(0);
        }
        else if (std::strcmp(arg, "--audio-out") == 0 && hasValue)
        {
            options.mpAudioOut = argv[++i];
        }
        else if (std::strcmp(arg, "--frame-hashes") == 0 && hasValue)
        {
            options.mpFrameHashes = argv[++i];
        }
        else if (std::strcmp(arg, "--frames") == 0 && hasValue)
        {
            options.mFrameLimit = std::strtol(argv[++i], nullptr, 10);
        }
        else if (std::strcmp(arg, "--input") == 0 && hasValue)
        {
            options.mpInputScript = argv[++i];
        }
        else if (std::strcmp(arg, "--shots") == 0 && hasValue)
        {
            options.mpShotFolder = argv[++i];
        }
        else if (std::strcmp(arg, "--shot-frames") == 0 && hasValue)
        {
            if (!parseFrameList(argv[++i], options.mShotFrames))
            {
                usage();
                return false;
            }
        }
        else if (const ConsoleSetting* setting = findConsoleSetting(arg); setting && hasValue)
        {
            uint8_t value = 0;
            if (!setting->mpParse(argv[++i], value))
            {
                usage();
                return false;
            }
            setting->mpSet(value);
        }
        else if (std::strcmp(arg, "--dev") == 0 && hasValue)
        {
            if (!ClDevConfiguration::hostAddSetting(argv[++i]))
            {
                usage();
                return false;
            }
        }
        else if (std::strcmp(arg, "--mem2") == 0 && hasValue)
        {
            // A large size is limited, never wrapped into a small one.
            const unsigned long long mib = std::strtoull(argv[++i], nullptr, 10);
            constexpr uint32_t scMiB = 1024u * 1024u;
            OSHostSetMEM2Size(mib < OS_MEM2_MAX_SIZE / scMiB ? static_cast<uint32_t>(mib) * scMiB : OS_MEM2_MAX_SIZE);
        }
        else
        {
            usage();
            return false;
        }
    }
    return true;
}
// The sample disc the build writes sits beside the executable's folder
// (build/disc for build/Tarvo/tarvo), so tarvo finds it from any working folder.
std::string defaultDisc()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
    {
        return "disc";
    }
    for (const std::filesystem::path& candidate :
         {exe.parent_path() / "disc", exe.parent_path().parent_path() / "disc"})
    {
        if (std::filesystem::is_directory(candidate, error))
        {
            return candidate.string();
        }
    }
    return (exe.parent_path().parent_path() / "disc").string();
}

// One line naming the folder and what to pass instead, when it holds no disc.
bool checkDisc(const std::string& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
    {
        std::fprintf(stderr,
                     "tarvo: no disc folder %s; pass --disc FOLDER (the build writes the sample disc to build/disc)\n",
                     folder.c_str());
        return false;
    }
    if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / "ww" / "Wads" / "Common.wad", error))
    {
        std::fprintf(stderr,
                     "tarvo: %s holds no ww/Wads/Common.wad; pass --disc FOLDER with a whole disc"
                     " (the build writes the sample disc to build/disc)\n",
                     folder.c_str());
        return false;
    }
    return true;
}

// A small text file; the map in use stays as it was when it is refused.
bool loadInputMap(const char* path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    if (!file || text.str().size() > 64 * 1024)
    {
        std::fprintf(stderr, "tarvo: cannot read the input map %s\n", path);
        return false;
    }
    if (!VIHostLoadInputMap(text.str().c_str(), error))
    {
        std::fprintf(stderr, "tarvo: input map %s, %s\n", path, error.c_str());
        return false;
    }
    return true;
}

// Hands a controller script file to the scripted input source.
bool loadInputScript(const char* path)
{
    constexpr long scMaxScriptBytes = 1 << 20;
    FILE* file = std::fopen(path, "rb");
    if (!file)
    {
        ClDevConsole::printf("tarvo: {rERROR}: cannot open input script %s\n", path);
        return false;
    }
    static char sText[scMaxScriptBytes + 1];
    const size_t length = std::fread(sText, 1, scMaxScriptBytes + 1, file);
    std::fclose(file);
    if (length > size_t(scMaxScriptBytes))
    {
        ClDevConsole::printf("tarvo: {rERROR}: input script %s is larger than %ld bytes\n", path, scMaxScriptBytes);
        return false;
    }
    sText[length] = 0;
    if (!WPADHostLoadScript(sText))
    {
        ClDevConsole::printf("tarvo: {rERROR}: input script %s has a bad line\n", path);
        return false;
    }
    return true;
}
// With --shots, the loading console's frames are written too, as
// loading-NNNNNN.png, from the thread that shows them.
const char* sLoadingShotFolder = nullptr;
std::atomic<uint32_t> sLoadingShots{0};

void writeLoadingShot(uint32_t)
{
    if (!ClConsole::isEnabled())
    {
        return;
    }
    char name[32];
    std::snprintf(name, sizeof(name), "loading-%06u.png", sLoadingShots.fetch_add(1));
    VIHostWriteFrame((std::filesystem::path(sLoadingShotFolder) / name).c_str());
}
} // namespace

int main(int argc, char** argv)
{
    HostOptions options;
    if (!parse(argc, argv, options))
    {
        return 2;
    }
    const std::string disc = options.mpDisc ? options.mpDisc : defaultDisc();
    if (!checkDisc(disc))
    {
        return 1;
    }
    if (options.mpInputMap && !loadInputMap(options.mpInputMap))
    {
        return 2;
    }
    if (!options.mbHeadless && !VIHostOpenWindow("Tarvo"))
    {
        return 1;
    }
    int deviceRate = 0;
    const bool soundDevice = !options.mbHeadless && AXHostOpenDevice(&deviceRate);
    if ((options.mbHeadless && !options.mbRealtime) || options.mbFreeRun)
    {
        // Console time from a fixed start: the random seed and every clock read repeat.
        OSHostSetManualTime(true);
        OSHostSetTime(0);
        OSHostSetCalendarOrigin(0); // the calendar too: 2000-01-01 00:00 at start-up
        VIHostKeepTimeOnThisThread();
        ClFile::hostSetLoadsSettle(true);
    }
    FILE* frameHashes = nullptr;
    if (options.mpFrameHashes && !(frameHashes = std::fopen(options.mpFrameHashes, "w")))
    {
        std::fprintf(stderr, "tarvo: cannot write frame hashes to %s\n", options.mpFrameHashes);
        return 2;
    }
    // Checked before start-up; written from the game loop on.
    if (options.mpAudioOut)
    {
        FILE* audio = std::fopen(options.mpAudioOut, "wb");
        if (!audio)
        {
            std::fprintf(stderr, "tarvo: cannot write audio to %s\n", options.mpAudioOut);
            return 2;
        }
        std::fclose(audio);
    }
    OSInit();
    if (options.mpInputScript && !loadInputScript(options.mpInputScript))
    {
        return 2;
    }
    ClDevConsole::printf("tarvo: Disc folder is {g%s}\n", disc.c_str());
    if (options.mpShotFolder)
    {
        std::error_code error;
        std::filesystem::create_directories(options.mpShotFolder, error);
    }
    DVDHostSetRoot(disc.c_str());
    if (options.mpFlash)
    {
        NANDHostSetRoot(options.mpFlash);
    }
    ClDevConsole::printf("tarvo: Flash folder is {g%s}\n", NANDHostGetRoot());
    ClWii::initialize();
    ClFile::setRoot("");
    if (options.mpShotFolder)
    {
        sLoadingShotFolder = options.mpShotFolder;
        VISetPostRetraceCallback(writeLoadingShot);
    }
    ClMachine::initialize(scMachineParameters);
    ClConsole::displayDebugConsole(options.mbLogPage);
    QzStartEngine(scEngineParameters);
    ClGame::initialize("");
    if (soundDevice)
    {
        ClDevConsole::printf("tarvo: Sound device open at {g%d Hz}\n", deviceRate);
    }
    else if (!options.mbHeadless)
    {
        ClDevConsole::printf("tarvo: {yWARNING}: no sound device; the game runs silent\n");
    }
    // The file starts at the game loop: its first frame is the loop's first field.
    const uint32_t audioStart = VIGetRetraceCount();
    if (options.mpAudioOut && !AXHostOpenOutputFile(options.mpAudioOut))
    {
        std::fprintf(stderr, "tarvo: cannot write audio to %s\n", options.mpAudioOut);
        return 2;
    }
    // The loading screen ends where the first game mode takes the display over;
    // later loads show it again (their frames are written too).
    ClConsole::disable();
    for (long frame = 0; options.mFrameLimit < 0 || frame < options.mFrameLimit; ++frame)
    {
        // Window events are read here only, just before the input library's
        // fixed point; closing the window ends the game as a quit does.
        if (VIHostHasWindow() && !VIHostPumpWindow())
        {
            break;
        }
        WPADHostAdvanceFrame();
        const bool quit = ClGame::tick();
        if (VIHostHasWindow())
        {
            VIHostPresentWindow();
        }
        if (options.mpShotFolder && (options.mShotFrames.empty() || options.mShotFrames.count(frame)))
        {
            char name[32];
            std::snprintf(name, sizeof(name), "frame-%06ld.png", frame);
            VIHostWriteFrame((std::filesystem::path(options.mpShotFolder) / name).c_str());
        }
        if (frameHashes)
        {
            std::fprintf(frameHashes, "%ld %016llx\n", frame, static_cast<unsigned long long>(VIHostHashFrame()));
        }
        if (quit)
        {
            break;
        }
    }
    // A mode may have the loading console running (a level loading): it
    // draws on its own thread and must stop before the program's statics go.
    ClConsole::disable();
    ClFile::hostShutdown();
    uint64_t audioPairs = 0;
    const bool audioWritten = AXHostCloseOutput(&audioPairs);
    if (options.mpAudioOut)
    {
        ClDevConsole::printf("tarvo: Wrote %llu samples of sound over %u fields to %s\n",
                             static_cast<unsigned long long>(audioPairs), VIGetRetraceCount() - audioStart,
                             options.mpAudioOut);
        if (!audioWritten)
        {
            std::fprintf(stderr, "tarvo: cannot write audio to %s\n", options.mpAudioOut);
            return 1;
        }
    }
    VIHostCloseWindow();
    if (frameHashes && std::fclose(frameHashes) != 0)
    {
        std::fprintf(stderr, "tarvo: cannot write frame hashes to %s\n", options.mpFrameHashes);
        return 1;
    }
    return 0;
}
