#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <thread>
#include <signal.h>
#include <strings.h>

#include "HostSdk/AX/AX.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSReset.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/DVD/DVD.h"
#include "HostSdk/NAND/NAND.h"
#include "HostSdk/PAD/WPAD.h"
#include "HostSdk/SC/SC.h"
#include "HostSdk/VI/VI.h"
#include "HostSdk/VI/VIInputMap.h"
#include "HostSdk/VI/VIWindow.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Platform/ClEngineWii.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Wii/ClWii.h"
#include "Tarvo/ClGame.h"
#include "Tarvo/ClInputScript.h"
#include "Tarvo/GameConsole/ClGameConsole.h"
#include "Tarvo/Level/ClLevel.h"
#include "Tarvo/Mode/ClGameModeInitialize.h"
#include "Tarvo/Mode/ClGameModePlatformInit.h"
#include "Tarvo/Mode/QzModeFactory.h"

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
    const char* mpShotFrames = nullptr;
    std::set<long> mShotFrames; // empty: every frame
    bool mbLogPage = false;
    const char* mpInputMap = nullptr;
    bool mbFreeRun = false;
    const char* mpAudioOut = nullptr;
    const char* mpStoreDump = nullptr;
};

// One line naming what was wrong; false.
bool refuse(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool refuse(const char* format, ...)
{
    std::fputs("tarvo: ", stderr);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputs("\n", stderr);
    return false;
}

// A plain decimal number, digits only, within [low, high].
bool parseWhole(const char* text, long long low, long long high, long long& value)
{
    if (!*text || std::strspn(text, "0123456789") != std::strlen(text))
    {
        return false;
    }
    errno = 0;
    value = std::strtoll(text, nullptr, 10);
    return errno == 0 && value >= low && value <= high;
}

bool checkedWhole(const char* option, const char* text, long long low, long long high, long long& value)
{
    return parseWhole(text, low, high, value) ||
           refuse("%s %s: not a whole number from %lld to %lld", option, text, low, high);
}

// "0,5,10": frame numbers, each a plain decimal number.
bool parseFrameList(const char* text, std::set<long>& frames)
{
    const std::string list(text);
    size_t begin = 0;
    while (true)
    {
        const size_t comma = list.find(',', begin);
        const std::string item = list.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        long long frame = 0;
        if (!parseWhole(item.c_str(), 0, LONG_MAX, frame))
        {
            return refuse("--shot-frames %s: \"%s\" is not a frame number (numbers from 0, comma separated)", text,
                          item.c_str());
        }
        frames.insert(long(frame));
        if (comma == std::string::npos)
        {
            return true;
        }
        begin = comma + 1;
    }
}

// The console settings a host option sets.
struct ConsoleSetting
{
    const char* mpOption;
    const char* mpChoices;
    bool (*mpParse)(const char* text, uint8_t& value);
    void (*mpSet)(uint8_t value);
};
constexpr ConsoleSetting scaConsoleSettings[] = {
    {"--language", "en, de, fr, es, it, nl or ja", SCHostParseLanguage, SCHostSetLanguage},
    {"--aspect", "4:3 or 16:9", SCHostParseAspectRatio, SCHostSetAspectRatio},
    {"--sound", "mono, stereo or surround", SCHostParseSoundMode, SCHostSetSoundMode},
};

bool setConsoleSetting(const char* option, const char* value)
{
    for (const ConsoleSetting& setting : scaConsoleSettings)
    {
        if (std::strcmp(option, setting.mpOption) == 0)
        {
            uint8_t parsed = 0;
            if (!setting.mpParse(value, parsed))
            {
                return refuse("%s %s: not one of %s", option, value, setting.mpChoices);
            }
            setting.mpSet(parsed);
            return true;
        }
    }
    return false;
}

// A development variable; the viewer and mode names are checked here, since
// the game takes a name it does not know as no request at all.
bool addDevSetting(const char* assignment)
{
    const char* equals = std::strchr(assignment, '=');
    if (!equals || equals == assignment)
    {
        return refuse("--dev %s: not KEY=VALUE", assignment);
    }
    const std::string key(assignment, equals);
    const char* value = equals + 1;
    if (strcasecmp(key.c_str(), "VIEWER") == 0 && !QzModeFactory::findViewerName(value))
    {
        char names[128];
        QzModeFactory::getViewerNames(names, sizeof(names));
        return refuse("--dev %s: no viewer of that name (%s)", assignment, names);
    }
    if (strcasecmp(key.c_str(), "MODE") == 0 && strcasecmp(value, "test") != 0)
    {
        return refuse("--dev %s: the only mode is test", assignment);
    }
    if (!ClDevConfiguration::hostAddSetting(assignment))
    {
        return refuse("--dev %s: not taken (see the line above)", assignment);
    }
    return true;
}

// The current store, one "key value" line per entry of the definition, with
// the key's name where the store knows it.
bool writeStoreDump(const char* path)
{
    FILE* out = std::fopen(path, "w");
    if (!out)
    {
        return false;
    }
    const ClPersistentStoreDefinition& definition = ClPersistentStore::sDefinition;
    for (unsigned int i = 0; i < definition.mNumEntries; ++i)
    {
        const int index = static_cast<int>(i);
        const unsigned int raw = ClPersistentStore::sCurrentStore.getRawData(index);
        const int value = definition.isBoolean(index) ? (raw != 0 ? 1 : 0) : static_cast<int>(raw);
        const SYMBOL key = definition.mpEntries[i].mKey;
        const char* name = ClPersistentStore::hostGetKeyName(key);
        std::fprintf(out, "%08x %d%s%s\n", static_cast<unsigned int>(key), value, name ? " " : "", name ? name : "");
    }
    return std::fclose(out) == 0;
}

// The options and the value each takes (null: a switch). Plain ones name the
// field they set; the others are read by applyOption.
struct OptionSpec
{
    const char* mpName;
    const char* mpValue;
    const char* HostOptions::*mpText = nullptr;
    bool HostOptions::*mpSwitch = nullptr;
};
const OptionSpec scaOptions[] = {
    {"--disc", "FOLDER", &HostOptions::mpDisc},
    {"--flash", "FOLDER", &HostOptions::mpFlash},
    {"--headless", nullptr, nullptr, &HostOptions::mbHeadless},
    {"--realtime", nullptr, nullptr, &HostOptions::mbRealtime},
    {"--frames", "N"},
    {"--input", "FILE", &HostOptions::mpInputScript},
    {"--input-map", "FILE", &HostOptions::mpInputMap},
    {"--input-map-defaults", nullptr},
    {"--free-run", nullptr, nullptr, &HostOptions::mbFreeRun},
    {"--mem2", "MIB"},
    {"--log-page", nullptr, nullptr, &HostOptions::mbLogPage},
    {"--shots", "FOLDER", &HostOptions::mpShotFolder},
    {"--shot-frames", "LIST"},
    {"--frame-hashes", "FILE", &HostOptions::mpFrameHashes},
    {"--audio-out", "FILE", &HostOptions::mpAudioOut},
    {"--store-dump", "FILE", &HostOptions::mpStoreDump},
    {"--language", "L"},
    {"--aspect", "A"},
    {"--sound", "S"},
    {"--dev", "KEY=VALUE"},
    {"--help", nullptr},
};

const OptionSpec* findOption(const char* name)
{
    for (const OptionSpec& option : scaOptions)
    {
        if (std::strcmp(option.mpName, name) == 0)
        {
            return &option;
        }
    }
    return nullptr;
}

constexpr long long scMaxFrames = 2147483647;
constexpr long long scMinMem2MiB = 64;
constexpr long long scMaxMem2MiB = OS_MEM2_MAX_SIZE / (1024u * 1024u);

bool applyOption(const OptionSpec& option, const char* value, HostOptions& options)
{
    const char* name = option.mpName;
    long long number = 0;
    if (option.mpText)
    {
        options.*option.mpText = value;
    }
    else if (option.mpSwitch)
    {
        options.*option.mpSwitch = true;
    }
    else if (std::strcmp(name, "--input-map-defaults") == 0)
    {
        std::fputs(VIHostDefaultInputMap(), stdout);
        std::exit(0);
    }
    else if (std::strcmp(name, "--frames") == 0)
    {
        if (!checkedWhole(name, value, 0, scMaxFrames, number))
        {
            return false;
        }
        options.mFrameLimit = long(number);
    }
    else if (std::strcmp(name, "--shot-frames") == 0)
    {
        options.mpShotFrames = value;
        options.mShotFrames.clear();
        return parseFrameList(value, options.mShotFrames);
    }
    else if (std::strcmp(name, "--dev") == 0)
    {
        return addDevSetting(value);
    }
    else if (std::strcmp(name, "--mem2") == 0)
    {
        if (!checkedWhole(name, value, scMinMem2MiB, scMaxMem2MiB, number))
        {
            return false;
        }
        OSHostSetMEM2Size(uint32_t(number) * 1024u * 1024u);
    }
    else
    {
        return setConsoleSetting(name, value);
    }
    return true;
}

// A file the option reads: present, a plain file.
bool checkReadable(const char* option, const char* path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
    {
        return refuse("%s %s: no such file", option, path);
    }
    if (!std::filesystem::is_regular_file(path, error))
    {
        return refuse("%s %s: not a file", option, path);
    }
    return true;
}

// A folder the option writes into: there or made, a folder.
bool checkFolder(const char* option, const char* path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!std::filesystem::is_directory(path, error))
    {
        return refuse("%s %s: not a folder that can be made%s%s", option, path, error ? ": " : "",
                      error ? error.message().c_str() : "");
    }
    return true;
}

// What no single option can say.
bool checkCombination(const HostOptions& options)
{
    if (options.mpShotFrames && !options.mpShotFolder)
    {
        return refuse("--shot-frames %s: needs --shots FOLDER to write them to", options.mpShotFrames);
    }
    if (options.mbRealtime && !options.mbHeadless)
    {
        return refuse("--realtime: only with --headless (a window keeps the host clock already)");
    }
    if (options.mbFreeRun && options.mbHeadless)
    {
        return refuse("--free-run: only in a window (--headless runs as fast as it can already)");
    }
    if (options.mpInputScript && !checkReadable("--input", options.mpInputScript))
    {
        return false;
    }
    if (options.mpInputMap && !checkReadable("--input-map", options.mpInputMap))
    {
        return false;
    }
    if (options.mpShotFolder && !checkFolder("--shots", options.mpShotFolder))
    {
        return false;
    }
    std::error_code error;
    if (options.mpFlash && std::filesystem::exists(options.mpFlash, error) &&
        !std::filesystem::is_directory(options.mpFlash, error))
    {
        return refuse("--flash %s: not a folder", options.mpFlash);
    }
    if (options.mpFrameHashes && std::filesystem::is_directory(options.mpFrameHashes, error))
    {
        return refuse("--frame-hashes %s: a folder, not a file", options.mpFrameHashes);
    }
    if (options.mpStoreDump && std::filesystem::is_directory(options.mpStoreDump, error))
    {
        return refuse("--store-dump %s: a folder, not a file", options.mpStoreDump);
    }
    if (options.mpAudioOut && std::filesystem::is_directory(options.mpAudioOut, error))
    {
        return refuse("--audio-out %s: a folder, not a file", options.mpAudioOut);
    }
    return true;
}

bool parse(int argc, char** argv, HostOptions& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const char* arg = argv[i];
        const OptionSpec* option = findOption(std::strcmp(arg, "-h") == 0 ? "--help" : arg);
        if (!option)
        {
            return refuse(arg[0] == '-' ? "unknown option %s (tarvo --help lists them)"
                                        : "unexpected argument \"%s\" (tarvo --help lists the options)",
                          arg);
        }
        if (option->mpValue && i + 1 >= argc)
        {
            return refuse("%s needs a value: %s %s", arg, arg, option->mpValue);
        }
        if (!applyOption(*option, option->mpValue ? argv[++i] : nullptr, options))
        {
            return false;
        }
    }
    return checkCombination(options);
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

// Whether the disc holds the wad in one of the language's locale folders, as
// the asset repository would look for it.
bool discHoldsWad(uint8_t language, const char* wad)
{
    const std::string locales = ClGameModeInitialize::localeChoice(language).mpLocales;
    size_t begin = 0;
    while (begin <= locales.size())
    {
        const size_t end = std::min(locales.find(';', begin), locales.size());
        const std::string folder = locales.substr(begin, end - begin);
        for (const char* suffix : {".zwd", ".wad", ".lst"})
        {
            if (DVDConvertPathToEntrynum((folder + "/Wads/" + wad + suffix).c_str()) >= 0)
            {
                return true;
            }
        }
        begin = end + 1;
    }
    return false;
}

// The two wads the start-up screens load in the console's language.
bool discHoldsLanguage(uint8_t language)
{
    const std::string code = ClGameModePlatformInit::getLanguageCode(language);
    return discHoldsWad(language, ("ConsoleAssets_" + code).c_str()) &&
           discHoldsWad(language, ("STRAP_" + code).c_str());
}

// "en, ja": the option's languages whose start-up wads the disc holds.
std::string discLanguages()
{
    std::string list;
    for (const char* name : {"en", "de", "fr", "es", "it", "nl", "ja"})
    {
        uint8_t language = 0;
        if (SCHostParseLanguage(name, language) && discHoldsLanguage(language))
        {
            list += (list.empty() ? "" : ", ") + std::string(name);
        }
    }
    return list.empty() ? "none" : list;
}

// One line naming the folder and what to pass instead, when it holds no disc.
int checkDisc(const std::string& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
    {
        refuse("no disc folder %s; pass --disc FOLDER (the build writes the sample disc to build/disc)",
               folder.c_str());
        return 2;
    }
    DVDHostSetRoot(folder.c_str());
    if (!discHoldsWad(SCGetLanguage(), "Common"))
    {
        refuse("%s holds no Wads/Common.wad (nor .zwd, .lst) in ww or a language folder; pass --disc FOLDER with a"
               " whole disc (the build writes the sample disc to build/disc)",
               folder.c_str());
        return 1;
    }
    return 0;
}

void usage(const std::string& disc)
{
    std::printf("usage: tarvo [--disc FOLDER] [--flash FOLDER] [--headless [--realtime]] [--frames N]"
                " [--input FILE] [--input-map FILE] [--free-run] [--mem2 MIB] [--log-page]\n"
                "             [--shots FOLDER [--shot-frames LIST]] [--frame-hashes FILE] [--language L]"
                " [--aspect A] [--sound S]\n"
                "             [--audio-out FILE] [--store-dump FILE] [--dev KEY=VALUE]...\n"
                "  --disc FOLDER  the disc folder (default: the sample disc the build wrote,\n"
                "                 build/disc)\n"
                "  --flash FOLDER the flash folder for saves, profiles and settings (default:\n"
                "                 $XDG_DATA_HOME/tarvo/flash, else ~/.local/share/tarvo/flash);\n"
                "                 set-up never overwrites a save that is there\n"
                "  --headless     no window (the default is a window; keys in README): render\n"
                "                 to memory, on console time: each retrace\n"
                "                 wait moves time on by one field, so runs repeat\n"
                "  --realtime     with --headless, keep time on the host clock\n"
                "  --frames N     stop after N frames (0 to %lld)\n"
                "  --input FILE   scripted controller input, one step per line: \"FRAME PORT\n"
                "                 WORDS...\", \"FRAME shot NAME\" (FOLDER/NAME.png of --shots) or\n"
                "                 \"FRAME end\"; below a line after \"TEXT\" frames count from\n"
                "                 the frame that logged a line holding TEXT (docs/host.md)\n"
                "  --input-map FILE  what keys and game controllers drive in a window\n"
                "  --input-map-defaults  print the built-in input map and exit\n"
                "  --free-run     in a window, run as fast as the host can (on console time)\n"
                "  --mem2 MIB     size of the second arena in MiB (%lld to %lld, default 64)\n"
                "  --log-page     the loading console shows the log instead of the loading screen\n"
                "  --shots FOLDER write shown frames as FOLDER/frame-NNNNNN.png (and the\n"
                "                 loading screen's as FOLDER/loading-NNNNNN.png)\n"
                "  --shot-frames LIST  only these frames (numbers from 0, comma separated;\n"
                "                 default every frame, or only the --input script's shots)\n"
                "  --frame-hashes FILE  write \"frame hash\" for every shown frame\n"
                "                 (a 64-bit FNV-1a hash of its pixels, in hex)\n"
                "  --audio-out FILE  write the game loop's sound as a 16-bit stereo 32 kHz WAV\n"
                "                 (with --headless on console time, so runs repeat)\n"
                "  --store-dump FILE  when the run ends, write the current store: \"key value\"\n"
                "                 per entry (the key's hash in hex, the value in decimal),\n"
                "                 then the key's name where the store knows it\n"
                "  --language L   the console's language: en, de, fr, es, it, nl, ja (default en);\n"
                "                 %s holds %s; another falls back to English\n"
                "  --aspect A     the console's picture: 4:3 or 16:9 (default 4:3)\n"
                "  --sound S      the console's sound: mono, stereo, surround (default stereo)\n"
                "  --dev KEY=VALUE  a development variable (repeatable; a later one of the\n"
                "                 same key wins): integers separated by commas, else a\n"
                "                 string (in double quotes to keep digits a string);\n"
                "                 e.g. --dev VIEWER=input, --dev MODE=test, --dev CLEAR_COLOR=0,0,64\n"
                "  --help         this list\n",
                scMaxFrames, scMinMem2MiB, scMaxMem2MiB, disc.c_str(), discLanguages().c_str());
}

// --help anywhere shows the list for the disc given (or the default one),
// whatever else the line holds.
bool helpRequested(int argc, char** argv, std::string& disc)
{
    bool help = false;
    for (int i = 1; i < argc; ++i)
    {
        help = help || std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        if (std::strcmp(argv[i], "--disc") == 0 && i + 1 < argc)
        {
            disc = argv[++i];
        }
    }
    return help;
}

// The console's language falls back to English, as the game's own choice of
// data does for a language it has no folders for, when the disc lacks it.
void chooseLanguage()
{
    const uint8_t language = SCGetLanguage();
    if (language == SC_LANG_ENGLISH || discHoldsLanguage(language))
    {
        return;
    }
    const char* code = ClGameModePlatformInit::getLanguageCode(language);
    ClDevConsole::printf("tarvo: {yWARNING}: the disc holds no ConsoleAssets_%s or STRAP_%s wad for --language %s;"
                         " running in English\n",
                         code, code, SCHostLanguageName(language));
    SCHostSetLanguage(SC_LANG_ENGLISH);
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
        return refuse("--input-map %s: cannot be read (64 KiB at most)", path);
    }
    if (!VIHostLoadInputMap(text.str().c_str(), error))
    {
        return refuse("--input-map %s: %s", path, error.c_str());
    }
    return true;
}

// The loading console's frames, from the thread that shows them while the
// main thread loads: in the window, and with --shots written as
// loading-NNNNNN.png.
const char* sLoadingShotFolder = nullptr;
std::atomic<uint32_t> sLoadingShots{0};
std::thread::id sMainThread;

// SIGTERM and SIGINT ask the program to end, as closing the window does.
std::atomic<bool> sQuitSignalled{false};

void quitSignalled(int)
{
    sQuitSignalled.store(true);
}

bool quitAsked()
{
    return sQuitSignalled.load() || (VIHostHasWindow() && VIHostWindowClosed());
}

// What a run keeps for its end, which comes either after the game loop or
// from a shutdown call (the power button, the HOME menu's choices) inside it.
struct ClRunEnd
{
    const HostOptions* mpOptions = nullptr;
    FILE* mpFrameHashes = nullptr;
    std::chrono::steady_clock::time_point mStarted;
    uint32_t mAudioStart = 0;
};
ClRunEnd sRunEnd;

// What the main thread's retraces see of the game loop's frame under way.
struct ClFrameWatch
{
    long mFrame = 0;              // the game loop's frame
    uint32_t mFlushesAtStart = 0; // frames shown before it began
    uint32_t mPresented = 0;      // the last frame shown in the window
    bool mbPowerPressed = false;
};
ClFrameWatch sWatch;

void afterRetrace(uint32_t)
{
    if (std::this_thread::get_id() != sMainThread)
    {
        if (!ClConsole::isEnabled())
        {
            return;
        }
        if (VIHostHasWindow())
        {
            VIHostPresentWindow();
        }
        if (sLoadingShotFolder)
        {
            char name[32];
            std::snprintf(name, sizeof(name), "loading-%06u.png", sLoadingShots.fetch_add(1));
            VIHostWriteFrame((std::filesystem::path(sLoadingShotFolder) / name).c_str());
        }
        return;
    }
    // The main thread: also in the loops that hold a frame of the game loop
    // (the HOME menu, a disc message, a long load) the window answers, shows
    // what is drawn and a quit is heard. While the loading console draws, its
    // thread shows the frames.
    if (VIHostHasWindow())
    {
        VIHostReadWindowEvents();
    }
    const uint32_t flushes = VIHostGetState().mFlushCount;
    if (flushes != sWatch.mPresented && !ClConsole::isEnabled())
    {
        sWatch.mPresented = flushes;
        if (VIHostHasWindow())
        {
            VIHostPresentWindow();
        }
        // The frames shown inside one frame of the game loop, after its first.
        const uint32_t inside = flushes - sWatch.mFlushesAtStart;
        // Like the loading screen's, every one is written: --shot-frames names the loop's frames.
        if (sLoadingShotFolder && inside > 1)
        {
            char name[40];
            std::snprintf(name, sizeof(name), "inside-%06ld-%04u.png", sWatch.mFrame, inside - 1);
            VIHostWriteFrame((std::filesystem::path(sLoadingShotFolder) / name).c_str());
        }
    }
    // The console's power button: the platform shuts down from whatever screen
    // is up (its shutdown waits a retrace of its own: pressed once).
    if (quitAsked() && !sWatch.mbPowerPressed)
    {
        sWatch.mbPowerPressed = true;
        OSHostPressPower();
    }
}

// In a window the player reads why the game stopped before it closes: the
// log page, with the failure at its foot, until the window is closed.
void showFailure(const char* failure)
{
    // In lines that fit the page (it does not wrap).
    constexpr size_t scWidth = 72;
    std::string rest = failure;
    const char* lead = "{rERROR}: ";
    while (!rest.empty())
    {
        size_t cut = rest.size();
        if (cut > scWidth)
        {
            const size_t space = rest.rfind(' ', scWidth);
            cut = space == std::string::npos || space == 0 ? scWidth : space;
        }
        ClDevConsole::printf("%s%s\n", lead, rest.substr(0, cut).c_str());
        rest.erase(0, cut + (cut < rest.size() && rest[cut] == ' ' ? 1 : 0));
        lead = "  ";
    }
    ClDevConsole::printf("Close the window to quit.\n");
    ClConsole::displayDebugConsole(true);
    ClConsole::enable(1);
    // The console thread presents the page.
    while (VIHostPumpWindow() && !sQuitSignalled.load())
    {
        VIWaitForRetrace();
    }
}

// What ran, for the user who started it: frames, how far the game came, the
// time it took, and how to see more.
void printClosingLine(long frames, double seconds, bool headless)
{
    const char* level = ClLevel::getLevelWad();
    char reached[96];
    if (*level)
    {
        std::snprintf(reached, sizeof(reached), "the level %s was running", level);
    }
    else
    {
        std::snprintf(reached, sizeof(reached), "no level was loaded yet");
    }
    std::printf("tarvo: %ld frames shown in %.1f s; %s. %s\n", frames, seconds, reached,
                headless ? "See the frames with --shots FOLDER, or play in a window: leave out --headless."
                         : "Write the frames as pictures with --shots FOLDER.");
}

// Stops what runs on other threads, writes what was asked for and the closing
// line; the exit status.
int endRun(long frame)
{
    const HostOptions& options = *sRunEnd.mpOptions;
    ClInputScript::reportWaiting();
    const char* failure = ClGame::getFailure();
    if (*failure && VIHostHasWindow() && !quitAsked())
    {
        showFailure(failure);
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
                             static_cast<unsigned long long>(audioPairs), VIGetRetraceCount() - sRunEnd.mAudioStart,
                             options.mpAudioOut);
        ClDevConsole::printf("tarvo: At most %d voices played at once\n", AXHostGetMostVoices());
    }
    VIHostCloseWindow();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sRunEnd.mStarted).count();
    FILE* frameHashes = sRunEnd.mpFrameHashes;
    sRunEnd.mpFrameHashes = nullptr;
    if (frameHashes && std::fclose(frameHashes) != 0)
    {
        refuse("--frame-hashes %s: cannot be written", options.mpFrameHashes);
        return 1;
    }
    if (options.mpStoreDump && !writeStoreDump(options.mpStoreDump))
    {
        refuse("--store-dump %s: cannot be written", options.mpStoreDump);
        return 1;
    }
    if (options.mpAudioOut && !audioWritten)
    {
        refuse("--audio-out %s: cannot be written", options.mpAudioOut);
        return 1;
    }
    if (*failure)
    {
        refuse("stopped after %ld frames: %s", frame, failure);
        return 1;
    }
    printClosingLine(frame, seconds, options.mbHeadless);
    return 0;
}

// A shutdown call ends the run where it is, with the run's own ending.
void leaveRun(const char*)
{
    std::fflush(nullptr);
    std::exit(endRun(sWatch.mFrame));
}
} // namespace

int main(int argc, char** argv)
{
    std::string helpDisc;
    if (helpRequested(argc, argv, helpDisc))
    {
        const std::string disc = helpDisc.empty() ? defaultDisc() : helpDisc;
        DVDHostSetRoot(disc.c_str());
        usage(disc);
        return 0;
    }
    HostOptions options;
    if (!parse(argc, argv, options))
    {
        return 2;
    }
    const std::string disc = options.mpDisc ? options.mpDisc : defaultDisc();
    if (const int status = checkDisc(disc))
    {
        return status;
    }
    if (options.mpInputMap && !loadInputMap(options.mpInputMap))
    {
        return 2;
    }
    if (options.mpInputScript && !ClInputScript::load(options.mpInputScript, options.mpShotFolder != nullptr))
    {
        return 2;
    }
    FILE* frameHashes = nullptr;
    if (options.mpFrameHashes && !(frameHashes = std::fopen(options.mpFrameHashes, "w")))
    {
        refuse("--frame-hashes %s: cannot be written: %s", options.mpFrameHashes, std::strerror(errno));
        return 2;
    }
    // Checked before start-up; written from the game loop on.
    if (options.mpAudioOut)
    {
        FILE* audio = std::fopen(options.mpAudioOut, "wb");
        if (!audio)
        {
            refuse("--audio-out %s: cannot be written: %s", options.mpAudioOut, std::strerror(errno));
            return 2;
        }
        std::fclose(audio);
    }
    // Installed before the window, so that SDL leaves them to us.
    struct sigaction quit = {};
    quit.sa_handler = quitSignalled;
    sigemptyset(&quit.sa_mask);
    sigaction(SIGTERM, &quit, nullptr);
    sigaction(SIGINT, &quit, nullptr);
    if (!options.mbHeadless && !VIHostOpenWindow("Tarvo"))
    {
        return 1;
    }
    int deviceRate = 0;
    const bool soundDevice = !options.mbHeadless && AXHostOpenDevice(&deviceRate);
    // An input script counts the game's frames: in a window it plays on
    // console time too, at the console's pace, so that it plays as headless
    // whatever the window's frame rate.
    const bool pacedScript = !options.mbHeadless && !options.mbFreeRun && options.mpInputScript;
    if ((options.mbHeadless && !options.mbRealtime) || options.mbFreeRun || pacedScript)
    {
        // Console time from a fixed start: the random seed and every clock read repeat.
        OSHostSetManualTime(true);
        OSHostSetTime(0);
        OSHostSetCalendarOrigin(0); // the calendar too: 2000-01-01 00:00 at start-up
        VIHostKeepTimeOnThisThread();
        VIHostPaceConsoleTime(pacedScript);
        ClFile::hostSetLoadsSettle(true);
    }
    sRunEnd.mpOptions = &options;
    sRunEnd.mpFrameHashes = frameHashes;
    sRunEnd.mStarted = std::chrono::steady_clock::now();
    OSHostSetExitHandler(leaveRun);
    OSInit();
    ClDevConsole::printf("tarvo: Disc folder is {g%s}\n", disc.c_str());
    if (options.mpFlash)
    {
        NANDHostSetRoot(options.mpFlash);
    }
    ClDevConsole::printf("tarvo: Flash folder is {g%s}\n", NANDHostGetRoot());
    chooseLanguage();
    ClWii::initialize();
    ClFile::setRoot("");
    sLoadingShotFolder = options.mpShotFolder;
    sMainThread = std::this_thread::get_id();
    VISetPostRetraceCallback(afterRetrace);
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
    sRunEnd.mAudioStart = VIGetRetraceCount();
    if (options.mpAudioOut && !AXHostOpenOutputFile(options.mpAudioOut))
    {
        refuse("--audio-out %s: cannot be written", options.mpAudioOut);
        return 2;
    }
    // The loading screen ends where the first game mode takes the display over;
    // later loads show it again (their frames are written too).
    ClConsole::disable();
    const bool everyFrame = options.mShotFrames.empty() && !ClInputScript::hasShots();
    long frame = 0;
    for (; !*ClGame::getFailure() && (options.mFrameLimit < 0 || frame < options.mFrameLimit); ++frame)
    {
        // The input library's fixed point hands the window's input on; closing
        // the window (or SIGTERM) here ends the game as a quit does, and from
        // inside a frame the platform's power-off does.
        WPADHostAdvanceFrame();
        if (quitAsked())
        {
            break;
        }
        sWatch.mFrame = frame;
        sWatch.mFlushesAtStart = VIHostGetState().mFlushCount;
        const bool quit = ClGame::tick();
        ClInputScript::frameShown(frame);
        if (options.mpShotFolder && (everyFrame || options.mShotFrames.count(frame)))
        {
            char name[32];
            std::snprintf(name, sizeof(name), "frame-%06ld.png", frame);
            VIHostWriteFrame((std::filesystem::path(options.mpShotFolder) / name).c_str());
        }
        uint32_t cursor = 0;
        while (const char* name = ClInputScript::shotName(frame, cursor))
        {
            VIHostWriteFrame((std::filesystem::path(options.mpShotFolder) / (std::string(name) + ".png")).c_str());
        }
        if (frameHashes)
        {
            std::fprintf(frameHashes, "%ld %016llx\n", frame, static_cast<unsigned long long>(VIHostHashFrame()));
        }
        if (quit || ClInputScript::endsWith(frame))
        {
            ++frame;
            break;
        }
    }
    return endRun(frame);
}
