#pragma once
// The sample disc's game started in a benchmark as `tarvo --headless` starts
// it (FrameBench.cpp), or in a window (WindowBench.cpp), and stopped.
#include <strings.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "../BenchDisc.h"
#include "../BenchMemory.h"
#include "../BenchQuick.h"
#include "HostSdk/DVD/DVD.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/NAND/NAND.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPAD.h"
#include "HostSdk/VI/VI.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Wii/ClWii.h"
#include "Tarvo/ClGame.h"
#include "Tarvo/GameConsole/ClGameConsole.h"
#include "Tarvo/Level/ClLevel.h"
#include "support/GameHost.h"
#include "support/TestDisc.h"

// One frame of the game loop, in milliseconds.
inline double frameMs()
{
    const auto begin = std::chrono::steady_clock::now();
    WPADHostAdvanceFrame();
    ClGame::tick();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// The game started as `tarvo --headless` starts it, each benchmark on a fresh
// console, and left as the game tests leave it, so that no device, store or
// level of it is left for a later benchmark.
struct Game
{
    TestDisc mDisc{std::filesystem::temp_directory_path().string()};
    TestDisc mFlash{std::filesystem::temp_directory_path().string()};
    long mFrame = 0;
    bool mbRunning = false;
    // The two arenas as the OS hands them to the game, in bytes.
    double mMem1Bytes = 0.0;
    double mMem2Bytes = 0.0;

    // `beforeStart` runs before the console starts (a window opens there, as tarvo opens it).
    explicit Game(void (*beforeStart)() = nullptr)
    {
        if (!QzBenchSampleDisc(mDisc.root()))
        {
            return;
        }
        ClDevConsole::setMirrorToStderr(false);
        OSHostSetManualTime(true);
        OSHostSetTime(0);
        OSHostSetCalendarOrigin(0);
        VIHostKeepTimeOnThisThread();
        if (beforeStart)
        {
            beforeStart();
        }
        ClFile::hostSetLoadsSettle(true);
        QzBenchOSInit();
        mMem1Bytes = double(static_cast<char*>(OSGetMEM1ArenaHi()) - static_cast<char*>(OSGetMEM1ArenaLo()));
        mMem2Bytes = double(static_cast<char*>(OSGetMEM2ArenaHi()) - static_cast<char*>(OSGetMEM2ArenaLo()));
        WPADHostReset();
        DVDHostSetRoot(mDisc.root().c_str());
        NANDHostSetRoot(mFlash.root().c_str());
        ClWii::initialize();
        ClFile::setRoot("");
        const ClMachineInitParameters machine = {&ClGameConsole::machineConsoleInitializeCallback,
                                                 &ClGameConsole::machineConsoleDrawCallback, 175.0f, 1.0f, 15};
        QzResetGameHost();
        if (!ClMachine::initialize(machine))
        {
            return;
        }
        QzStartEngine({2, 10});
        ClGame::initialize("");
        ClConsole::disable();
        mbRunning = true;
    }
    ~Game()
    {
        if (!mbRunning)
        {
            return;
        }
        QzStopGame();
    }
    // Runs frames up to `frame` (not measured).
    void runTo(long frame)
    {
        for (; mFrame < frame; ++mFrame)
        {
            frameMs();
        }
    }
    // One measured frame, captured for the replay when asked.
    double measuredFrame(bool capture)
    {
        GXHostCaptureDraws(capture);
        const double ms = frameMs();
        GXHostCaptureDraws(false);
        ++mFrame;
        return ms;
    }
};

// Whether the game runs the level named `level`, so that a run whose input
// went astray is never measured as that level; a quick run stops short of
// any level and takes what it reached.
inline bool onLevel(const char* level)
{
    return QzBenchQuick() || strcasecmp(ClLevel::getLevelWad(), level) == 0;
}

// The story level's fight: New Game from the title (A through the start-up
// screens, the menu, the slot, the difficulty and the brightness), then the
// child stands in the first room's swordsman's reach, taking its blows, and
// swings back with B every 80 frames while the duel goes on beside it.
inline constexpr int scFightFirst = 2300;
inline std::string fightInput()
{
    std::string script = "1 0 nunchuk\n";
    const auto press = [&](int frame, const char* button)
    { script += std::to_string(frame) + " 0 nunchuk " + button + "\n" + std::to_string(frame + 5) + " 0 nunchuk\n"; };
    for (int f = 400; f < 1300; f += 40)
    {
        press(f, "a");
    }
    for (int f : {1900, 1960, 2000, 2040, 2080})
    {
        press(f, "a");
    }
    for (int f = scFightFirst; f < scFightFirst + 3000; f += 80)
    {
        press(f, "b");
    }
    return script;
}
