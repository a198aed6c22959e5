#include <cstdio>
#include <gtest/gtest.h>

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "HostSdk/AX/AX.h"
#include "HostSdk/DVD/DVD.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPAD.h"
#include "HostSdk/SC/SC.h"
#include "HostSdk/VI/VI.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/FMV/InFmvSource.h"
#include "QzEngine/Platform/ClEngineWii.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClFrameTextures.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/MachineStorage/Impl_WII/ClStorageManager_WII.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/ClWii.h"
#include "Tarvo/ClGame.h"
#include "Tarvo/GameConsole/ClGameConsole.h"
#include "Tarvo/GameConsole/QzLeafTransition.h"
#include "Tarvo/GameHID/QzDeviceEventHandler.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClFadeWidget.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/QzGameHudControl.h"
#include "QzMachine/Clock/ClClock.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/Level/ClLevel.h"
#include "Tarvo/GameStorage/ClNotice.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"
#include "Tarvo/Mode/ClGameModeFmvViewer.h"
#include "QzEngine/EngineGUI/Decorators/ClBorderDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClFmvWidget.h"
#include "Tarvo/Mode/ClGameModeInitialize.h"
#include "Tarvo/Mode/ClGameModeInputViewer.h"
#include "Tarvo/Mode/ClGameModePlatformInit.h"
#include "Tarvo/Mode/ClGameModeAudioViewer.h"
#include "Tarvo/Mode/ClGameModePlay.h"
#include "Tarvo/Mode/ClGameModeTransition.h"
#include "Tarvo/Mode/ClGameModeWorldViewer.h"
#include "Tarvo/Mode/ClGameModeRudiViewer.h"
#include "Tarvo/Mode/ClGameModeRuvoViewer.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "HostSdk/VI/VI.h"
#include "Tarvo/Mode/QzModeFactory.h"
#include "QzEngine/Platform/ClPlatform_WII.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "support/AnimWriter.h"
#include "support/CharacterWriter.h"
#include "support/GameHost.h"
#include "support/ImageWriter.h"
#include "support/LogLines.h"
#include "support/MovieWriter.h"
#include "SampleGame/SampleDisc.h"
#include "Tarvo/DB/ClDB.h"
#include "support/SampleWorld.h"
#include "support/TestDisc.h"
#include "support/WadWriter.h"

namespace
{
constexpr ClMachineInitParameters scMachine = {nullptr, nullptr, 175.0f, 1.0f, 15};

// The game over the sample disc, started as the entry starts it.
class ClGameTest : public testing::Test
{
protected:
    void SetUp() override { setUp(scMachine); }

    void setUp(const ClMachineInitParameters& machine)
    {
        OSInit();
        // Counts of log lines are per game: a repeated run starts from an empty log.
        ClDevConsole::reset();
        OSHostSetManualTime(true);
        // As tarvo runs headless: the loading console draws at this thread's fields.
        VIHostKeepTimeOnThisThread();
        WPADHostReset();
        SCHostReset();
        ASSERT_TRUE(QzWriteSampleDisc(mDisc.root()));
        DVDHostSetRoot(mDisc.root().c_str());
        ClWii::initialize();
        ClFile::setRoot("");
        // Loads finish in the call, as in a headless run: their host time stays off the clock.
        ClFile::hostSetLoadsSettle(true);
        ASSERT_TRUE(ClMachine::initialize(machine));
        QzResetGameHost();
        ClEngine::smpEngine = &mEngine;
        mEngine.initialize({2, 10});
    }
    void TearDown() override { QzStopGame(); }

    // One frame as the entry runs it; a shown frame moves the test clock on by a field.
    bool frame()
    {
        WPADHostAdvanceFrame();
        return ClGame::tick();
    }

    // Frames until the mode is current (or the limit); the modes seen, each
    // once per entry, and the clock at each entry.
    bool runUntil(const char* mode, int limit)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (mSeen.empty() || mSeen.back() != current())
            {
                mSeen.push_back(current());
                mEntries.push_back(OSGetTime());
                mLeafStates.push_back(QzLeafTransition::getState());
            }
            if (mSeen.back() == mode)
            {
                return true;
            }
            if (frame())
            {
                return false;
            }
        }
        return false;
    }

    // Seconds spent in the entry (by its place in the modes seen).
    float secondsIn(size_t entry) const
    {
        return entry + 1 < mEntries.size() ? float(mEntries[entry + 1] - mEntries[entry]) / OS_TIMER_CLOCK : -1.0f;
    }

    // A remote with its Nunchuk in the port from the first frame.
    static void plugRemote(int32_t port, uint32_t buttons = 0)
    {
        WPADHostState s;
        s.mConnected = true;
        s.mDevType = WPAD_DEV_NUNCHUK;
        s.mDataFormat = WPAD_FMT_NUNCHUK_ACC_DPD;
        s.mButtons = buttons;
        WPADHostSetState(port, s);
    }

    // A to continue, held until the mode changes (at most 30 frames), then released.
    void pressContinue(int32_t port)
    {
        const std::string mode = current();
        plugRemote(port, WPAD_BUTTON_A);
        for (int i = 0; i < 30 && mode == current(); ++i)
        {
            frame();
        }
        plugRemote(port);
        frame();
    }

    // Frames in which the mode stays current.
    bool staysIn(const char* mode, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (std::string(current()) != mode || frame())
            {
                return false;
            }
        }
        return std::string(current()) == mode;
    }

    void startToPlay()
    {
        plugRemote(0);
        ClGame::initialize("");
        ASSERT_TRUE(runUntil("PROFILE_CHECK", 5000));
        // The front end waits for the player.
        ASSERT_TRUE(staysIn("PROFILE_CHECK", 30));
        pressContinue(0);
        ASSERT_TRUE(runUntil("PLAY", 10));
    }

    // Playing in the front end, past its title.
    void playFrontEnd()
    {
        plugRemote(0);
        ClGame::initialize("");
        ASSERT_TRUE(runUntil("PLATFORM_INIT", 5));
        ClGame::hostSwitchMode(ClGameMode::PROFILE_CHECK);
        ASSERT_STREQ(ClLevel::getLevelWad(), "shell");
        pressContinue(0);
        ASSERT_TRUE(runUntil("PLAY", 10));
    }

    // From the front end into the story level, as New Game takes the game there.
    void playStoryLevel()
    {
        ASSERT_NO_FATAL_FAILURE(playFrontEnd());
        ClGameModeTransition::signalLevelChange(QzSampleStoryLevel, 0);
        ASSERT_TRUE(runUntil("TRANSITION", 300));
        ASSERT_TRUE(runUntil("PLAY", 10));
        ASSERT_STREQ(ClLevel::getLevelWad(), QzSampleStoryLevel);
        ASSERT_NO_FATAL_FAILURE(awaitArrivalEnd());
        // The arrival's letterbox bars slide away.
        ASSERT_TRUE(staysIn("PLAY", 16));
    }

    // Play in the story level starts once its start cinematic has ended.
    void awaitArrivalEnd()
    {
        for (int i = 0; i < 300 && logCount("arrival ended") == 0; ++i)
        {
            ASSERT_TRUE(staysIn("PLAY", 1));
        }
        ASSERT_EQ(logCount("arrival ended"), 1);
    }

    const char* current()
    {
        const ClGameMode* mode = ClGame::getGameMode();
        const char* names[] = {"NONE", "INITIALIZE", "PLATFORM_INIT", "BOOT", "PROFILE_CHECK",
                               "PLAY", "TRANSITION", "VIEWER",        "TEST"};
        for (int m = ClGameMode::INITIALIZE; m <= ClGameMode::TEST; ++m)
        {
            if (mode && mode == QzModeFactory::getGameMode(ClGameMode::eMode(m)))
            {
                return names[m];
            }
        }
        return mode ? "unknown" : "NONE";
    }

    TestDisc mDisc{testing::TempDir()};
    ClEngineWii mEngine;
    std::vector<std::string> mSeen;
    std::vector<OSTime> mEntries;
    std::vector<int> mLeafStates; // the loading screen's leaves at each entry
};

// One start-up serves the checks of the running game, each in its own trace:
// the modes it went through, a respawn, a level change and the quit.
TEST_F(ClGameTest, ModesChangeBetweenFramesUntilNoneEndsTheLoop)
{
    // The sample disc's four logo movies play, 2 s each.
    startToPlay();
    SCOPED_TRACE("the start-up");
    const std::vector<std::string> boot{"BOOT", "TRANSITION"};
    std::vector<std::string> expected{"INITIALIZE", "PLATFORM_INIT"};
    for (int i = 0; i < 5; ++i)
    {
        expected.insert(expected.end(), boot.begin(), boot.end());
    }
    expected.insert(expected.end(), {"PROFILE_CHECK", "PLAY"});
    EXPECT_EQ(mSeen, expected);
    // The start-up screens run their whole sequence, each logo movie its length
    // (the loading console's fades at either end count on this clock too).
    EXPECT_NEAR(secondsIn(1), 42.0f, 0.5f);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(secondsIn(3 + 2 * i), 2.0f, 0.5f) << i;
    }
    // The front end's 30 frames of waiting, and its load: the level's bank is read then.
    EXPECT_LT(secondsIn(11), 0.6f);
    // The leaves rest through the logos and fly again for the front end's
    // load, with their picture from the console assets.
    for (size_t i = 0; i < mSeen.size(); ++i)
    {
        if (mSeen[i] == "BOOT")
        {
            EXPECT_EQ(mLeafStates[i], QzLeafTransition::INACTIVE) << i;
        }
    }
    EXPECT_EQ(mLeafStates[mSeen.size() - 3], QzLeafTransition::INIT) << "profile check";
    EXPECT_FALSE(QzLeafTransition::isSuspended());
    EXPECT_NE(QzLeafTransition::getTexture(), nullptr);
    EXPECT_EQ(logCount("InFmvSource: Playing {gbexa}"), 1);
    EXPECT_EQ(logCount("InFmvSource: Playing {gqzs}"), 1);
    EXPECT_STREQ(ClLevel::getLevelWad(), "shell");
    // The level row's widget strings built its HUD.
    EXPECT_NE(QzHudManagement::getUntypedNamedElement(ClHashedString("mainmenu")), nullptr);
    // Every mode was built before permanent memory locked.
    EXPECT_EQ(ClMemory::permanentAllocate(16, 16), nullptr);

    {
        // A respawn keeps the level: Play leaves and enters again, and the level
        // is set up in place instead of loaded.
        SCOPED_TRACE("a respawn");
        ClGameModePlay* play = static_cast<ClGameModePlay*>(ClGame::getGameMode());
        ClDevConsole::reset();
        play->respawn();
        EXPECT_FALSE(frame());
        EXPECT_STREQ(current(), "PLAY");
        EXPECT_EQ(logCount("Loading {gshell}"), 0);
        EXPECT_EQ(logCount("Unloading"), 0);
        EXPECT_EQ(logCount("ClLevel: Stabilized"), 1);
        EXPECT_EQ(logCount("Native object slot"), 0) << "the level script's objects are bound again";
        EXPECT_EQ(logCount("ERROR"), 0);
        EXPECT_STREQ(ClLevel::getLevelWad(), "shell");
        EXPECT_NE(QzHudManagement::getUntypedNamedElement(ClHashedString("mainmenu")), nullptr);
        EXPECT_EQ(play->getExitState(), ClGameModePlay::EXIT_STATE_NONE);
    }

    SCOPED_TRACE("a level change and the quit");
    // A level change fades out, passes through Transition and loads the level anew.
    ClGameModeTransition::signalLevelChange("shell", 0);
    ASSERT_TRUE(runUntil("TRANSITION", 300));
    EXPECT_STREQ(ClLevel::getLevelWad(), "");
    ASSERT_TRUE(runUntil("PLAY", 10));
    EXPECT_EQ(logCount("ClLevel: Loading {gshell}"), 1) << "once more since the respawn's reset of the log";
    EXPECT_STREQ(ClLevel::getLevelWad(), "shell");
    // Play locks the heap once its level is set up.
    EXPECT_EQ(ClMemory::allocate(16, 16), nullptr);

    // The quit too fades the front end out first.
    ClGameModeTransition::signalQuit();
    EXPECT_FALSE(frame());
    EXPECT_STREQ(current(), "PLAY");
    ASSERT_TRUE(runUntil("TRANSITION", 60));
    EXPECT_STREQ(ClLevel::getLevelWad(), "");
    EXPECT_FALSE(frame());
    EXPECT_STREQ(current(), "NONE");
    EXPECT_TRUE(frame());
}

// The loading console's frames of the front end's load, seen from its thread:
// the leaf state each was drawn in and how many pixels above the load bar
// were lit.
struct LoadingFrame
{
    QzLeafTransition::TRANSITION_STATE mState;
    int mLit;
    uint32_t mRetrace;
};
std::mutex sLoadingFramesLock;
std::vector<LoadingFrame> sLoadingFrames;

// Called on every thread's retrace: the loading screen's own thread and the
// main thread both see a field; it counts once, as it was last shown.
void recordLoadingFrame(uint32_t retrace)
{
    if (!ClConsole::isEnabled())
    {
        return;
    }
    const QzLeafTransition::TRANSITION_STATE state = QzLeafTransition::getState();
    std::vector<uint8_t> shown;
    uint32_t width = 0, height = 0;
    VIHostReadFrame(shown, &width, &height);
    int lit = 0;
    for (uint32_t y = 0; y < height * 8 / 10; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint8_t* p = &shown[(size_t(y) * width + x) * 4];
            lit += p[0] > 40 || p[1] > 40 || p[2] > 40;
        }
    }
    std::lock_guard<std::mutex> lock(sLoadingFramesLock);
    if (!sLoadingFrames.empty() && sLoadingFrames.back().mRetrace == retrace)
    {
        sLoadingFrames.back() = {state, lit, retrace};
        return;
    }
    sLoadingFrames.push_back({state, lit, retrace});
}

// With the game's loading screen, as the entry starts the machine.
class ClGameLoadingScreenTest : public ClGameTest
{
protected:
    void SetUp() override
    {
        setUp({&ClGameConsole::machineConsoleInitializeCallback, &ClGameConsole::machineConsoleDrawCallback, 175.0f,
               1.0f, 15});
    }
};

// Both loads of a start, the common data's and the front end's, show the
// leaves falling from their first frames.
TEST_F(ClGameLoadingScreenTest, ShowsItsLeavesFromEarlyInEachLoad)
{
    plugRemote(0);
    sLoadingFrames.clear();
    VISetPostRetraceCallback(recordLoadingFrame);
    ClGame::initialize("");
    bool reached = runUntil("PLATFORM_INIT", 10);
    if (reached)
    {
        // Past the start-up screens at once.
        ClGame::hostSwitchMode(ClGameMode::BOOT);
        // The first logo movie runs for two seconds.
        reached = runUntil("PROFILE_CHECK", 300);
    }
    VISetPostRetraceCallback(nullptr);
    ASSERT_TRUE(reached);
    std::lock_guard<std::mutex> lock(sLoadingFramesLock);
    // Each run of frames drawn while the leaves fly (the first places them).
    std::vector<std::vector<int>> runs;
    QzLeafTransition::TRANSITION_STATE previous = QzLeafTransition::INACTIVE;
    for (const LoadingFrame& frame : sLoadingFrames)
    {
        if (frame.mState == QzLeafTransition::TRANSITION)
        {
            if (previous != QzLeafTransition::TRANSITION)
            {
                runs.emplace_back();
            }
            runs.back().push_back(frame.mLit);
        }
        previous = frame.mState;
    }
    ASSERT_EQ(runs.size(), 2u) << "the start-up's load and the front end's";
    for (size_t run = 0; run < runs.size(); ++run)
    {
        ASSERT_GE(runs[run].size(), 8u) << "load " << run << " showed too few frames to tell";
        // From the third frame on leaves are in sight (placed beyond the edges,
        // more fly in each frame), before a fade-out at the load's end dims them.
        for (size_t i = 2; i < 8; ++i)
        {
            EXPECT_GT(runs[run][i], 100) << "load " << run << ", frame " << i;
        }
        EXPECT_GT(*std::max_element(runs[run].begin(), runs[run].end()), 2000) << "load " << run;
    }
}

// The front-end level runs under ProfileCheck until player 1's controller
// continues, then keeps running under Play.
TEST_F(ClGameTest, ProfileCheckRunsTheFrontEndUntilPlayerOneContinues)
{
    plugRemote(0);
    plugRemote(1);
    ClGame::initialize("");
    ASSERT_TRUE(runUntil("PLATFORM_INIT", 5));
    ClGame::hostSwitchMode(ClGameMode::PROFILE_CHECK);
    EXPECT_STREQ(ClLevel::getLevelWad(), "shell");
    EXPECT_FALSE(ClConsole::isEnabled());
    EXPECT_FALSE(VIHostGetState().mDimming);
    ClPlayer* players[] = {QzPlayerManagement::findPlayer(1), QzPlayerManagement::findPlayer(2)};
    ASSERT_TRUE(players[0] && players[1]);
    EXPECT_TRUE(players[0]->isHuman());
    EXPECT_FALSE(players[1]->isHuman());
    EXPECT_EQ(players[0]->getController().getPort(), 0u);
    EXPECT_EQ(players[1]->getController().getPort(), 1u);

    EXPECT_TRUE(staysIn("PROFILE_CHECK", 60));
    // Player 2's controller does not continue.
    pressContinue(1);
    EXPECT_TRUE(staysIn("PROFILE_CHECK", 10));
    pressContinue(0);
    ASSERT_TRUE(runUntil("PLAY", 2));
    EXPECT_TRUE(VIHostGetState().mDimming);
    // Play keeps the level that runs.
    EXPECT_TRUE(staysIn("PLAY", 10));
    EXPECT_EQ(logCount("ClLevel: Loading {gshell}"), 1);
    EXPECT_STREQ(ClLevel::getLevelWad(), "shell");

    // Player 1's remote drops out: the game stands still under its message
    // until the player acknowledges it.
    WPADHostSetState(0, WPADHostState());
    EXPECT_TRUE(staysIn("PLAY", 3));
    EXPECT_EQ(QzDeviceEventHandler::getDisplayedName().getSymbol(), QzMakeSymbol("devicelost0"));
    EXPECT_TRUE(ClClock::isFrozen());
    InHudElement* box = QzHudManagement::getUntypedNamedElement(ClHashedString("devicelost0"));
    ASSERT_NE(box, nullptr);
    plugRemote(0);
    EXPECT_TRUE(staysIn("PLAY", 40));
    EXPECT_TRUE(ClClock::isFrozen()) << "the message stays over the reconnection";
    EXPECT_TRUE(ClTriggerDecorator::triggerElement(box, 4) != 4);
    EXPECT_TRUE(staysIn("PLAY", 2));
    EXPECT_FALSE(QzDeviceEventHandler::isMessage());
    EXPECT_FALSE(ClClock::isFrozen());
}

// With a fade in the level, a level change is drawn out under it: the world
// shows through the growing black for the fade's half second, one request is
// queued however many frames wait, and Transition follows once the world is
// hidden. (Without a fade the level is left on the next frame.)
TEST_F(ClGameTest, ALevelChangeWaitsForTheFadeToHideTheWorld)
{
    ASSERT_NO_FATAL_FAILURE(playFrontEnd());
    ClGameHudElementFactory::instance().generateWidgets("FadeWidget:FadeWidget");
    ClFadeWidget* fade = QzHudManagement::getNamedElement<ClFadeWidget>(ClFadeWidget::getName());
    ASSERT_NE(fade, nullptr);
    auto brightest = []
    {
        std::vector<uint8_t> shown;
        uint32_t width = 0, height = 0;
        VIHostReadFrame(shown, &width, &height);
        int most = 0;
        for (size_t i = 0; i + 3 < shown.size(); i += 4)
        {
            most = std::max({most, int(shown[i]), int(shown[i + 1]), int(shown[i + 2])});
        }
        return most;
    };
    ASSERT_GT(brightest(), 100) << "the front end's world and menus";
    ClGameModeTransition::signalLevelChange(QzSampleStoryLevel, 0);
    const OSTime start = OSGetTime();
    auto seconds = [start] { return float(OSGetTime() - start) / OS_TIMER_CLOCK; };
    bool visibleEarly = true;
    float hiddenAfter = 0.0f;
    int midway = -1;
    for (int frames = 0; std::string(current()) == "PLAY" && frames < 300; ++frames)
    {
        visibleEarly = visibleEarly && (seconds() > 0.4f || ClWorld::isVisible());
        if (ClWorld::isVisible())
        {
            hiddenAfter = seconds();
        }
        if (midway < 0 && seconds() >= 0.25f)
        {
            midway = brightest();
            int queued = 0;
            for (unsigned int slot = 0; slot < ClFadeWidget::scRequestCount; ++slot)
            {
                queued += !fade->getRequest(slot).isEmpty();
            }
            EXPECT_EQ(queued, 1);
        }
        if (frame())
        {
            break;
        }
    }
    EXPECT_TRUE(visibleEarly);
    EXPECT_GT(midway, 20) << "half way, the world shows through";
    EXPECT_NEAR(hiddenAfter, 0.5f, 0.1f) << seconds();
    EXPECT_STREQ(current(), "TRANSITION");
    ASSERT_TRUE(runUntil("PLAY", 10));
    EXPECT_STREQ(ClLevel::getLevelWad(), QzSampleStoryLevel);

    // A fade that loses its request half way (as a storage flow clears the
    // fades) would never hide the world: the level is left on the next frame.
    // (The running level's heap is locked; the fade is made as its row would.)
    ClMemory::unlock();
    ClGameHudElementFactory::instance().generateWidgets("FadeWidget:FadeWidget");
    ClMemory::lock();
    fade = QzHudManagement::getNamedElement<ClFadeWidget>(ClFadeWidget::getName());
    ASSERT_NE(fade, nullptr);
    ClGameModeTransition::signalLevelChange("shell", 0);
    ASSERT_TRUE(staysIn("PLAY", 10));
    fade->removeAllRequests();
    EXPECT_FALSE(frame());
    EXPECT_STREQ(current(), "TRANSITION");
}

// While the development console is shown the level stands still: a signalled
// change waits, and goes on once the console is hidden.
TEST_F(ClGameTest, PlayStandsStillWhileTheDevelopmentConsoleIsShown)
{
    ASSERT_NO_FATAL_FAILURE(playFrontEnd());
    ClDevConsole::setVisible(true);
    ClGameModeTransition::signalLevelChange(QzSampleStoryLevel, 0);
    ASSERT_TRUE(staysIn("PLAY", 120));
    EXPECT_TRUE(ClWorld::isVisible()) << "no fade started";
    ClDevConsole::setVisible(false);
    ASSERT_TRUE(runUntil("TRANSITION", 120));
}

// The story level's script places its figure, its crate, the sword beside it
// and its camera in the first room; they are drawn with the world.
TEST_F(ClGameTest, TheStoryLevelShowsTheFigureAndTheCrateItsScriptPlaces)
{
    ASSERT_NO_FATAL_FAILURE(playStoryLevel());
    ASSERT_TRUE(staysIn("PLAY", 3));
    // Its camera follows the player's character from behind, kept in front of the near wall.
    const ClCamera& camera = ClCameraMgr::getGameCamera()->mCamera;
    const ClVector3d at = camera.getCamPosition();
    EXPECT_NEAR(at.x, 1.5f, 1e-3f);
    EXPECT_LT(at.y, 1.0f) << "behind the character";
    EXPECT_GT(at.y, -5.0f + 1.9f) << "in front of the wall, by the near plane";
    EXPECT_NEAR(camera.mFOV, 1.0471976f, 1e-6f);
    std::vector<uint8_t> shown;
    uint32_t width = 0, height = 0;
    VIHostReadFrame(shown, &width, &height);
    ASSERT_EQ(width, 640u);
    auto pixel = [&](uint32_t x, uint32_t y) { return &shown[(y * width + x) * 4]; };
    const uint8_t* top = pixel(185, 312);
    EXPECT_GT(top[0], 150) << "the crate's sunlit top, orange planks";
    EXPECT_LT(top[1], top[0] * 0.8);
    EXPECT_LT(top[2], top[1]);
    const uint8_t* side = pixel(150, 345);
    EXPECT_GT(side[0], side[1] * 1.3) << "its shaded side, brown where the floor is grey-yellow";
    const uint8_t* blade = pixel(226, 335);
    EXPECT_NEAR(blade[0], blade[2], 12) << "the sword leaning beside the crate, a grey blade";
    EXPECT_LT(blade[0], 120);
    const uint8_t* beside = pixel(250, 345);
    EXPECT_GT(beside[0], beside[2] + 60) << "the yellow floor beside the blade";
    const uint8_t* body = pixel(320, 420);
    EXPECT_GT(body[2], body[0] + 10) << "the figure's blue body, in the middle";
    EXPECT_GT(body[2], body[1] + 10);
    const uint8_t* wall = pixel(320, 120);
    EXPECT_GT(wall[0], wall[2] + 30) << "the far wall";
    const uint8_t* floor = pixel(500, 430);
    EXPECT_NEAR(floor[0], floor[1], 12) << "the floor beside them";
    const uint8_t* wallTop = pixel(320, 15);
    EXPECT_GT(wallTop[0], wallTop[2] + 10) << "the far wall up to the top of the view, taller than the camera is high";
    // The two goblins: the placed one green on the left, the one its script made orange on the right.
    const uint8_t* placed = pixel(10, 400);
    EXPECT_GT(placed[1], placed[0] * 1.5) << "the placed goblin's green skin";
    EXPECT_GT(placed[1], placed[2] * 1.5);
    const uint8_t* made = pixel(430, 300);
    EXPECT_GT(made[0], made[1] * 1.2) << "the made goblin's orange skin";
    EXPECT_GT(made[1], made[2]);
    EXPECT_EQ(ClCharacterManager::getNumCharacters(), 2) << "the made ones (the scout, the rival) live in manager blocks";
    int thinking = 0;
    for (ClCharacterObj* c = ClCharacterManager::getFirstActiveCharacter(); c;
         c = ClCharacterManager::getNextActiveCharacter(c))
    {
        thinking += c->mpAI && c->mpAI->mBehaviorStackMachine.mpCurState && c->mpCurActionStateMachine;
    }
    // Both goblins, the walker, the child, the two swordsmen, the rival and the
    // goblin waiting in the third room.
    EXPECT_EQ(thinking, 8) << "every character runs its behaviors and actions";
    EXPECT_EQ(logCount("ClCharacterManager: {yWARNING}"), 0);
    EXPECT_EQ(logCount("ClCharacterObj: {"), 0);
}

// The spark fountain beside the figure: white dots above the floor, none
// before the level has started it, more as it fills, then about as many.
// The glow they cast on the floor flickers with the sparks, so only the
// sparks themselves count.
TEST_F(ClGameTest, TheSparkFountainBurnsBesideTheFigure)
{
    auto bright = []
    {
        std::vector<uint8_t> shown;
        uint32_t width = 0, height = 0;
        VIHostReadFrame(shown, &width, &height);
        int count = 0;
        for (uint32_t y = 280; y < 440 && y < height; ++y)
        {
            for (uint32_t x = 160; x < 290 && x < width; ++x)
            {
                const uint8_t* p = &shown[(y * width + x) * 4];
                count += p[0] > 240 && p[1] > 240 && p[2] > 240;
            }
        }
        return count;
    };
    ASSERT_NO_FATAL_FAILURE(playFrontEnd());
    const int before = bright();
    ClGameModeTransition::signalLevelChange(QzSampleStoryLevel, 0);
    ASSERT_TRUE(runUntil("TRANSITION", 300));
    ASSERT_TRUE(runUntil("PLAY", 10));
    // The fountain starts with play, after the level's start cinematic, whose
    // views of the room may show bright points of their own.
    ASSERT_NO_FATAL_FAILURE(awaitArrivalEnd());
    // The level's load runs on the disc threads, so the frame the fountain
    // starts at depends on the machine: count from its first spark.
    int waited = 0;
    while (bright() == 0 && waited < 600)
    {
        ASSERT_TRUE(staysIn("PLAY", 1));
        ++waited;
    }
    ASSERT_LT(waited, 600) << "the fountain starts";
    std::vector<int> counts;
    for (int frames : {2, 8, 30})
    {
        ASSERT_TRUE(staysIn("PLAY", frames));
        counts.push_back(bright());
    }
    // Seen from close by the sparks are large, so the steady count is a mean
    // over ten frames.
    for (int frames : {40, 30})
    {
        ASSERT_TRUE(staysIn("PLAY", frames));
        int sum = 0;
        for (int i = 0; i < 10; ++i)
        {
            ASSERT_TRUE(staysIn("PLAY", 1));
            sum += bright();
        }
        counts.push_back(sum / 10);
    }
    EXPECT_EQ(before, 0);
    EXPECT_LT(counts[0], counts[1]) << "the fountain fills";
    EXPECT_LT(counts[1], counts[2]);
    EXPECT_GT(counts[2], 100);
    // Each spark lives a second: after that as many die as are born.
    EXPECT_GT(counts[4], counts[3] / 2) << "and then holds";
    EXPECT_LT(counts[4], counts[3] * 2);
}

// The sample disc holds no logo movies: Boot passes through each in a frame
// instead of showing black for its length.
// The sample disc's first logo movie plays with its subtitle lines, the
// bottom one and then the top one, each in its time; the movies the disc
// lacks are not played.
TEST_F(ClGameTest, TheFirstLogoMovieShowsItsSubtitlesAndMissingMoviesAreNotPlayed)
{
    for (const char* missing : {"brusca", "qzs"})
    {
        std::filesystem::remove(mDisc.root() + "/ww/fmv/" + missing + ".thp");
    }
    plugRemote(0);
    ClGame::initialize("");
    ASSERT_TRUE(runUntil("PLATFORM_INIT", 10));
    ClGame::hostSwitchMode(ClGameMode::BOOT);
    ASSERT_TRUE(runUntil("TRANSITION", 10));
    // Rows of white glyph pixels in the bottom and the top line's bands.
    const auto inkIn = [](uint32_t top, uint32_t bottom) {
        std::vector<uint8_t> rgba;
        uint32_t width = 0;
        uint32_t height = 0;
        VIHostReadFrame(rgba, &width, &height);
        int rows = 0;
        for (uint32_t y = top; y < bottom && y < height; ++y)
        {
            bool ink = false;
            for (uint32_t x = 0; x < width && !ink; ++x)
            {
                const uint8_t* p = &rgba[(y * width + x) * 4];
                ink = p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
            rows += ink;
        }
        return rows;
    };
    struct Probe
    {
        int mFrame; // since the movie began, at 30 a second while it plays
        bool mBottom;
        bool mTop;
    } const probes[] = {{3, false, false}, {18, true, false}, {36, false, false}, {48, false, true}};
    int frames = 0;
    for (const Probe& probe : probes)
    {
        for (; frames < probe.mFrame; ++frames)
        {
            ASSERT_FALSE(frame());
        }
        EXPECT_EQ(inkIn(384, 440) > 4, probe.mBottom) << probe.mFrame;
        EXPECT_EQ(inkIn(40, 96) > 4, probe.mTop) << probe.mFrame;
    }
    ASSERT_TRUE(runUntil("PROFILE_CHECK", 400));
    EXPECT_EQ(logCount("InFmvSource: Playing {gbexa}"), 1);
    EXPECT_EQ(logCount("InFmvSource: {yWARNING}: no movie fmv/brusca.thp on the disc; not played"), 1);
    EXPECT_EQ(logCount("InFmvSource: {yWARNING}: no movie fmv/qzs.thp on the disc; not played"), 1);
}

// A wad the game cannot go on without ends the game at the next tick with one
// line that names the file, for the program to report.
TEST_F(ClGameTest, AWadTheGameNeedsEndsTheGameWithALineNamingIt)
{
    struct Case
    {
        const char* mWad;
        bool mTruncate;
        const char* mFailure;
        const char* mLog;
    };
    const Case cases[] = {
        {"shell.wad", false, "the wad shell is not on the disc (no Wads/shell.zwd, .wad or .lst in the folders us;na;ww)",
         "ClGameModeProfileCheck: {rERROR}: the front-end level {gshell} did not load; quitting"},
        {"Common.wad", true, "ww/Wads/Common.wad did not load (the wad Common): the disc is damaged or incomplete",
         "ClGameModeInitialize: {rERROR}: the wad {gCommon} did not load"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWad);
        TearDown();
        SetUp();
        mSeen.clear();
        mEntries.clear();
        const std::filesystem::path wad = std::filesystem::path(mDisc.root()) / "ww" / "Wads" / c.mWad;
        if (c.mTruncate)
        {
            std::filesystem::resize_file(wad, 3000);
        }
        else
        {
            std::filesystem::remove(wad);
        }
        ClDevConsole::reset();
        ClGame::initialize("");
        EXPECT_FALSE(runUntil("never", 5000));
        EXPECT_STREQ(ClGame::getFailure(), c.mFailure);
        EXPECT_EQ(logCount(c.mLog), 1);
        EXPECT_STREQ(ClLevel::getLevelWad(), "");
    }
}

// The strap pictures come from the disc's strap wad.
TEST_F(ClGameTest, StartUpScreensShowTheDiscsPictures)
{
    ClGame::initialize("");
    ASSERT_TRUE(runUntil("PLATFORM_INIT", 10));
    for (int i = 0; i < 120; ++i)
    {
        ASSERT_FALSE(frame());
    }
    std::vector<uint8_t> shown;
    uint32_t width = 0, height = 0;
    VIHostReadFrame(shown, &width, &height);
    ASSERT_EQ(width, 640u);
    auto pixel = [&](uint32_t x, uint32_t y) { return &shown[(y * width + x) * 4]; };
    EXPECT_GT(pixel(260, 200)[0], 200) << "strap A's remote";
    EXPECT_GT(pixel(290, 100)[2], 2 * pixel(290, 100)[0]) << "its blue button";
    EXPECT_LT(pixel(20, 20)[0], 60) << "on a dark ground";
}

// A press in strap B, which allows skipping, jumps to the fade-out at 20.5 s.
TEST_F(ClGameTest, StartUpScreensSkipWhereAllowed)
{
    WPADHostState idle;
    idle.mConnected = true;
    WPADHostState pressed = idle;
    pressed.mButtons = WPAD_BUTTON_A;
    const uint32_t pressFrame = uint32_t(7.0f * 59.94f);
    // In the port from the start (frame 0 is never reached by a scheduled step).
    WPADHostSetState(0, idle);
    ASSERT_TRUE(WPADHostScheduleState(pressFrame, 0, pressed));
    ASSERT_TRUE(WPADHostScheduleState(pressFrame + 30, 0, idle));
    ClGame::initialize("");
    ASSERT_TRUE(runUntil("BOOT", 4000));
    EXPECT_NEAR(secondsIn(1), 28.5f, 0.5f);
}

// The strap wad's two pictures fill the screen in their phases, with the HOME
// menu off meanwhile; the notices after them have it on.
TEST_F(ClGameTest, StrapScreensShowTheirPicturesOverTheWholeScreen)
{
    auto picture = [](uint8_t r, uint8_t g, uint8_t b)
    {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 16 * 16; ++i)
        {
            rgba.insert(rgba.end(), {r, g, b, 255});
        }
        return ImageWriter(16, 16, GX_TF_RGB5A3).addFrame(rgba).write();
    };
    const std::vector<uint8_t> map =
        AssetMapWriter().addName("StrapMap").addName("AssetMap").addName("STRAP_A").addName("STRAP_B").write();
    mDisc.addFile("ww/Wads/STRAP_US.wad", WadWriter()
                                              .add("STRAP_A", "Image", picture(255, 0, 0), 32)
                                              .add("STRAP_B", "Image", picture(0, 0, 255), 32)
                                              .add("StrapMap", "AssetMap", map)
                                              .writeInline());
    ClGame::initialize("");
    ASSERT_TRUE(runUntil("PLATFORM_INIT", 5));
    struct Probe
    {
        float mSeconds;
        uint8_t mRgb[3];
        bool mHomeMenu;
    };
    const Probe probes[] = {{3.0f, {255, 0, 0}, false}, {8.0f, {0, 0, 255}, false}, {24.0f, {0, 0, 0}, true}};
    const OSTime start = OSGetTime();
    for (const Probe& p : probes)
    {
        SCOPED_TRACE(p.mSeconds);
        while (float(OSGetTime() - start) / OS_TIMER_CLOCK < p.mSeconds)
        {
            ASSERT_FALSE(frame());
        }
        std::vector<uint8_t> rgba;
        uint32_t width = 0;
        uint32_t height = 0;
        VIHostReadFrame(rgba, &width, &height);
        ASSERT_GT(width, 8u);
        for (uint32_t point : {width * 4 + 4, (height / 2) * width + width / 2, (height - 4) * width + width - 4})
        {
            // The notice's text may cross the middle: only the corners are black there.
            if (p.mHomeMenu && point == (height / 2) * width + width / 2)
            {
                continue;
            }
            for (int c = 0; c < 3; ++c)
            {
                EXPECT_NEAR(rgba[point * 4 + c], p.mRgb[c], 8) << point << " " << c;
            }
        }
        EXPECT_EQ(ClPlatform_WII::mbHBMEnabled, p.mHomeMenu);
        EXPECT_EQ(ClPlatform_WII::mbBanIconEnabled, p.mHomeMenu);
    }
}

// A strap wad whose one asset fails is kept while the screens run (its other
// assets serve) and unloaded with the rest: its memory goes back when they end.
TEST_F(ClGameTest, AStrapWadWithAFailingAssetIsUnloadedWhenTheScreensEnd)
{
    mDisc.addFile("ww/Wads/STRAP_US.wad", QzWadWithAFailingImage());
    ClGame::initialize("");
    ASSERT_TRUE(runUntil("PLATFORM_INIT", 5));
    ASSERT_FALSE(frame());
    EXPECT_EQ(logCount("the wad {gSTRAP_US} did not load"), 1);
    EXPECT_NE(QzAssetRepository::getAsset(QzMakeSymbol("kept")), nullptr);
    // On to the end of the screens.
    ClGameModePlatformInit::advance(60.0f);
    ASSERT_TRUE(runUntil("BOOT", 10));
    EXPECT_EQ(QzAssetRepository::getAsset(QzMakeSymbol("kept")), nullptr);
}

TEST_F(ClGameTest, LocalesFollowTheConsoleLanguageAndVideoStandard)
{
    struct Case
    {
        uint8_t mLanguage;
        bool mPal;
        const char* mLocales;
        const char* mAudio;
        uint8_t mTrack;
    };
    for (const Case& c :
         {Case{SC_LANG_ENGLISH, true, "uk;us;efigs;ww", "us", 0}, Case{SC_LANG_GERMAN, true, "de;efigs;ww", "de", 2},
          Case{SC_LANG_FRENCH, true, "fr;efigs;ww", "fr", 1}, Case{SC_LANG_ITALIAN, true, "it;efigs;ww", "it", 3},
          Case{SC_LANG_SPANISH, true, "es;efigs;ww", "es", 4}, Case{SC_LANG_DUTCH, true, "uk;us;efigs;ww", "us", 0},
          Case{SC_LANG_GERMAN, false, "us;na;ww", "us", 0}})
    {
        const ClGameModeInitialize::ClLocaleChoice choice = ClGameModeInitialize::chooseLocales(c.mLanguage, c.mPal);
        EXPECT_STREQ(choice.mpLocales, c.mLocales) << int(c.mLanguage) << c.mPal;
        EXPECT_STREQ(choice.mpAudioLanguage, c.mAudio) << int(c.mLanguage) << c.mPal;
        EXPECT_EQ(choice.mFmvAudioTrack, c.mTrack) << int(c.mLanguage) << c.mPal;
    }
    SCHostSetLanguage(SC_LANG_GERMAN);
    EXPECT_STREQ(ClGameModePlatformInit::getLanguageCode(), "DE");
    SCHostSetLanguage(9);
    EXPECT_STREQ(ClGameModePlatformInit::getLanguageCode(), "US");
}

TEST_F(ClGameTest, FactoryBuildsModesOnceAndPicksViewersByName)
{
    EXPECT_EQ(ClGame::getPlayMode(""), ClGameMode::PLAY);
    EXPECT_FALSE(QzModeFactory::initializeGameMode(ClGameMode::VIEWER));
    EXPECT_FALSE(QzModeFactory::initializeGameMode(ClGameMode::NONE));
    EXPECT_FALSE(QzModeFactory::initializeGameMode(ClGameMode::MODE_COUNT));

    struct Case
    {
        const char* mRequest;
        bool mFmv, mInput, mAudio;
    };
    for (const Case& c : {Case{"InPuT", false, true, false}, Case{"font and fmv", true, false, false},
                          Case{"world audio", false, false, true}})
    {
        EXPECT_EQ(ClGame::getPlayMode(c.mRequest), ClGameMode::VIEWER) << c.mRequest;
        ClGameMode* viewer = QzModeFactory::getGameMode(ClGameMode::VIEWER);
        EXPECT_EQ(dynamic_cast<ClGameModeFmvViewer*>(viewer) != nullptr, c.mFmv) << c.mRequest;
        EXPECT_EQ(dynamic_cast<ClGameModeInputViewer*>(viewer) != nullptr, c.mInput) << c.mRequest;
        EXPECT_EQ(dynamic_cast<ClGameModeAudioViewer*>(viewer) != nullptr, c.mAudio) << c.mRequest;
    }
    EXPECT_FALSE(QzModeFactory::setViewerMode("nothing"));
    EXPECT_EQ(QzModeFactory::getGameMode(ClGameMode::VIEWER), nullptr);

    ASSERT_TRUE(QzModeFactory::initializeGameMode(ClGameMode::PLAY));
    ClGameMode* play = QzModeFactory::getGameMode(ClGameMode::PLAY);
    for (ClGameMode::eMode dependency : {ClGameMode::INITIALIZE, ClGameMode::PLATFORM_INIT, ClGameMode::BOOT,
                                         ClGameMode::TRANSITION, ClGameMode::PROFILE_CHECK})
    {
        EXPECT_NE(QzModeFactory::getGameMode(dependency), nullptr) << dependency;
    }
    // Play's initialize makes Initialize the first mode entered.
    EXPECT_EQ(ClGameMode::getNextMode(), ClGameMode::INITIALIZE);
    ClGameMode::setNextMode(ClGameMode::NONE);
    EXPECT_TRUE(QzModeFactory::initializeGameMode(ClGameMode::PLAY));
    EXPECT_EQ(QzModeFactory::getGameMode(ClGameMode::PLAY), play);
    EXPECT_EQ(ClGameMode::getNextMode(), ClGameMode::NONE);
}
// Each developer mode started as a developer starts it, with `tarvo --dev`.
struct ViewerCase
{
    const char* mpName;
    std::vector<const char*> mSettings;
    ClGameMode::eMode mMode;
    const char* mpLog; // a line the mode writes on entering, or null
    float mX, mY;      // a probed pixel in fractions of the screen, or x < 0
    uint8_t maColour[3];
};

class ClViewerTest : public ClGameTest, public testing::WithParamInterface<ViewerCase>
{
protected:
    void SetUp() override
    {
        ClDevConfiguration::hostClearSettings();
        for (const char* setting : GetParam().mSettings)
        {
            ASSERT_TRUE(ClDevConfiguration::hostAddSetting(setting)) << setting;
        }
        ClGameModeRudiViewer::hostReset();
        ClGameTest::SetUp();
        // The world viewer's world, where it looks for it.
        mDisc.addFile("ww/Worlds/shell.wor", QzWriteSampleWorld());
        ClDevConsole::reset();
    }
    void TearDown() override
    {
        ClDevConsole::setVisible(false);
        ClGameTest::TearDown();
        ClDevConfiguration::hostClearSettings();
        ClDevConfiguration::initialize();
    }
};

TEST_P(ClViewerTest, StartsFromTheDevelopmentConfigurationAndDrawsItsFirstFrames)
{
    const ViewerCase& c = GetParam();
    ClGame::initialize("");
    ClGameMode* mode = QzModeFactory::getGameMode(c.mMode);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(ClGame::getGameMode(), mode);
    if (c.mpLog)
    {
        EXPECT_EQ(logCount(c.mpLog), 1) << c.mpLog;
    }
    // The frame's clear colour shows from the next frame on; a viewer never finishes.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(frame());
    }
    EXPECT_EQ(ClGame::getGameMode(), mode);
    if (c.mX < 0.0f)
    {
        return;
    }
    std::vector<uint8_t> rgba;
    uint32_t width = 0, height = 0;
    VIHostReadFrame(rgba, &width, &height);
    ASSERT_GT(width, 0u);
    const size_t at = (size_t(c.mY * float(height)) * width + size_t(c.mX * float(width))) * 4;
    ASSERT_LT(at + 2, rgba.size());
    for (int channel = 0; channel < 3; ++channel)
    {
        EXPECT_NEAR(rgba[at + size_t(channel)], c.maColour[channel], 2) << "channel " << channel;
    }
}

const ViewerCase scaViewerCases[] = {
    {"test", {"MODE=test"}, ClGameMode::TEST, nullptr, 0.5f, 0.5f, {64, 64, 64}},
    {"image", {"VIEWER=image"}, ClGameMode::VIEWER, nullptr, 0.5f, 0.5f, {64, 64, 64}},
    // Without the Initialize mode the viewer still finds Common in the console's locale folders.
    {"font", {"VIEWER=font"}, ClGameMode::VIEWER, "QzAssetRepository: Loading {g\"ww/Wads/Common.wad\"}", 0.5f, 0.5f,
     {0, 0, 80}},
    {"input", {"VIEWER=input"}, ClGameMode::VIEWER, nullptr, 0.9f, 0.95f, {32, 32, 96}},
    {"audio",
     {"VIEWER=audio"},
     ClGameMode::VIEWER,
     "Configuration variable {vVIEWER_PLAYLIST} not set",
     0.5f,
     0.75f,
     {0, 0, 0}},
    {"fmv", {"VIEWER=fmv", "VIEWER_FMV=logo"}, ClGameMode::VIEWER, "INFO: FMV Viewer", 0.5f, 0.5f, {0, 0, 0}},
    {"rudi", {"VIEWER=rudi"}, ClGameMode::VIEWER, "No Rudi File specified", -1.0f, 0.0f, {}},
    {"ruvo", {"VIEWER=ruvo", "VIEWER_RUVO=tavik"}, ClGameMode::VIEWER, "INFO: Ruvo Viewer", 0.5f, 0.75f, {32, 32, 32}},
    {"world", {"VIEWER=world", "VIEWER_WORLD=shell"}, ClGameMode::VIEWER, "shell.wor\"... Ok", -1.0f, 0.0f, {}},
};
INSTANTIATE_TEST_SUITE_P(Modes, ClViewerTest, testing::ValuesIn(scaViewerCases),
                         [](const testing::TestParamInfo<ViewerCase>& info) { return info.param.mpName; });

// Development settings for one test, forgotten again however it ends.
struct DevSettings
{
    explicit DevSettings(std::initializer_list<const char*> settings)
    {
        ClDevConfiguration::hostClearSettings();
        for (const char* setting : settings)
        {
            EXPECT_TRUE(ClDevConfiguration::hostAddSetting(setting)) << setting;
        }
    }
    ~DevSettings()
    {
        ClDevConfiguration::hostClearSettings();
        ClDevConfiguration::initialize();
    }
};

// A story level that cannot load leaves the player on the front end with a
// notice to dismiss; only a front end that cannot load either ends the game.
TEST_F(ClGameTest, AStoryLevelThatCannotLoadFallsBackToTheFrontEnd)
{
    struct Case
    {
        bool mRemoveShell;
        const char* mFailure;
        const char* mLevel;
    };
    const Case cases[] = {
        {false, "", "shell"},
        {true, "the wad shell is not on the disc (no Wads/shell.zwd, .wad or .lst in the folders us;na;ww)", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mRemoveShell);
        TearDown();
        SetUp();
        const DevSettings settings({"LEVEL=Nowhere"});
        if (c.mRemoveShell)
        {
            std::filesystem::remove(std::filesystem::path(mDisc.root()) / "ww" / "Wads" / "shell.wad");
        }
        ClDevConsole::reset();
        ClGame::initialize("");
        ASSERT_TRUE(runUntil("PLAY", 4000));
        for (int i = 0; i < 60 && !frame(); ++i)
        {
        }
        EXPECT_STREQ(ClGame::getFailure(), c.mFailure);
        EXPECT_EQ(logCount("ClGameModePlay: {rERROR}: the level {gNowhere} cannot be played: the wad Nowhere is not "
                           "on the disc (no Wads/Nowhere.zwd, .wad or .lst in the folders us;na;ww); back to the "
                           "front end"),
                  1);
        EXPECT_STREQ(ClLevel::getLevelWad(), c.mLevel);
        const QzLoadGameManagement::detail::ClNotice& notice = QzLoadGameManagement::detail::getNoticeInstance();
        EXPECT_EQ(notice.getStage(), c.mRemoveShell ? 0u : 1u) << "shown on the front end";
        if (!c.mRemoveShell)
        {
            EXPECT_STREQ(notice.getText(), "XE_55");
        }
    }
}

TEST_F(ClGameTest, TheInputViewerFollowsTheDeviceInAndOut)
{
    for (const float value : {-1.0f, 0.0f, 1.0f, 3.0f})
    {
        EXPECT_FLOAT_EQ(ClGameModeInputViewer::barFill(value), value >= 1.0f ? 1.0f : (value + 1.0f) * 0.5f);
    }
    const DevSettings settings{"VIEWER=input"};
    ASSERT_TRUE(WPADHostLoadScript("1 0 nunchuk\n"));
    ClGame::initialize("");
    auto* viewer = dynamic_cast<ClGameModeInputViewer*>(ClGame::getGameMode());
    ASSERT_NE(viewer, nullptr);
    EXPECT_STREQ(viewer->getLabel(), "Port 0: (Disconnected)");
    auto runUntilShown = [&](bool rows)
    {
        for (int i = 0; i < 600 && viewer->isShowingRows() != rows; ++i)
        {
            frame();
        }
        return viewer->isShowingRows() == rows;
    };
    ASSERT_TRUE(runUntilShown(true));
    EXPECT_NE(std::string(viewer->getLabel()).find("Nunchuk"), std::string::npos) << viewer->getLabel();
    EXPECT_TRUE(viewer->isShowingCursor());
    // Unplugged: the port empties.
    WPADHostReset();
    ASSERT_TRUE(runUntilShown(false));
    EXPECT_STREQ(viewer->getLabel(), "Port 0: (Disconnected)");
    EXPECT_FALSE(viewer->isShowingCursor());
}

// The configuration table the world viewer reads lives in the memory its exit
// resets: it goes with it, so nothing reads its rows afterwards.
TEST_F(ClGameTest, TheWorldViewersConfigurationTableGoesWithItsMemory)
{
    const DevSettings settings{"VIEWER=world", "VIEWER_WORLD=shell"};
    mDisc.addFile("ww/Worlds/shell.wor", QzWriteSampleWorld());
    ClGame::initialize("");
    ClGameMode* viewer = ClGame::getGameMode();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(ClDB::isLoaded(QzMakeSymbol("ConfigDB")));
    viewer->exit();
    EXPECT_FALSE(ClDB::isLoaded(QzMakeSymbol("ConfigDB")));
}

// The world viewer stands the game camera at the world's "CameraStart", with
// its 50-degree lens, and shows the first room of the front end's and the
// story level's worlds: the checked floor under the wall.
TEST_F(ClGameTest, TheWorldViewerShowsTheWorldsFromTheirCameraStart)
{
    for (const char* world : {"shell", QzSampleStoryLevel})
    {
        SCOPED_TRACE(world);
        const std::string name = std::string("VIEWER_WORLD=") + world;
        const DevSettings settings{"VIEWER=world", name.c_str()};
        ClGame::initialize("");
        ASSERT_TRUE(ClGameModeWorldViewer::isWorldLoaded());
        const ClVector3d start = ClGameModeWorldViewer::getStartPosition();
        EXPECT_NEAR(start.x, 0.0f, 1e-4f);
        EXPECT_NEAR(start.y, -4.0f, 1e-4f);
        EXPECT_NEAR(start.z, 1.7f, 1e-4f);
        EXPECT_EQ(ClGameModeWorldViewer::getStartSector(), 0) << "the room with ground under the start";
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FALSE(frame());
        }
        const ClGameCamera* camera = ClCameraMgr::getGameCamera();
        EXPECT_FLOAT_EQ(camera->mMyParams.fov, 50.0f);
        EXPECT_FLOAT_EQ(camera->mMyParams.nearPlane, 1.0f);
        EXPECT_FLOAT_EQ(camera->mMyParams.farPlane, 1024.0f);
        std::vector<uint8_t> rgba;
        uint32_t width = 0, height = 0;
        VIHostReadFrame(rgba, &width, &height);
        ASSERT_GT(width, 0u);
        const auto at = [&](uint32_t x, uint32_t y)
        {
            const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        // Along the bottom row the floor's squares alternate light and dark.
        int changes = 0;
        for (uint32_t x = 1; x < width; ++x)
        {
            changes += std::abs(at(x, height - 2)[0] - at(x - 1, height - 2)[0]) > 40;
        }
        EXPECT_GE(changes, 3);
        // Red well over blue, however dark the world's light: the clear
        // colour is bluer than it is red.
        const std::array<int, 3> wall = at(width / 8, height / 3);
        EXPECT_GT(wall[0] * 4, wall[2] * 5) << "the brown wall, not the clear colour";
        TearDown();
        SetUp();
    }
}

TEST_F(ClGameTest, TheCharacterViewerFallsBackToOtherTexturesAndKeepsItsLimits)
{
    const DevSettings settings{"VIEWER=ruvo", "VIEWER_RUVO=tavik"};
    for (const char* file : {"tavik.wia", "tavik.wig", "tavik.wbi", "tavikSelfIllumination.wbi", "tavikLava.wbi"})
    {
        mDisc.addFile(std::string("ww/actors/") + file, std::string("data"));
    }
    ClGame::initialize("");
    using V = ClGameModeRuvoViewer;
    EXPECT_STREQ(V::getAssetFile(V::eTexture), "actors\\tavik.wbi");
    EXPECT_STREQ(V::getAssetFile(V::eEnvironmentMap), "actors\\tavikSelfIllumination.wbi");
    EXPECT_STREQ(V::getAssetFile(V::eEnvironmentMask), "actors\\tavikLava.wbi");
    EXPECT_FALSE(V::hasAsset(V::eGloss));
    EXPECT_EQ(logCount("tavikMed.wbi} ({yNot found})"), 1);
    // Files that are no figure make none.
    EXPECT_EQ(V::getFigure(), nullptr);
    EXPECT_EQ(logCount("tavik.wia} is not a usable animation list"), 1);

    // However long a stick is held, the light levels stay within [0, 1].
    ClRuvoViewerControls controls;
    controls.mbLightTweak = true;
    for (const float stick : {1.0f, -1.0f})
    {
        controls.mLeftX = controls.mLeftY = stick;
        for (int i = 0; i < 40; ++i)
        {
            V::tweakLights(controls);
        }
        EXPECT_EQ(V::getAmbientLevel(), stick > 0.0f ? 1.0f : 0.0f);
        EXPECT_EQ(V::getSunLevel(), stick > 0.0f ? 1.0f : 0.0f);
    }
    // Yaw passing 180 degrees goes on from -180: 3 degrees a frame at 1/30 second.
    ClRuvoViewerCamera camera;
    camera.initialize(ClVector3d(0.0f, -24.0f, 4.0f));
    ClRuvoViewerControls turn;
    turn.mRightX = -1.0f;
    for (int i = 0; i < 61; ++i)
    {
        camera.tick(1.0f / 30.0f, turn);
    }
    EXPECT_NEAR(camera.maDirection[1], -177.0f, 0.01f);
}

// A list that carries only its idle finds its other sets' key data under
// "anims\", by each set's name; a missing or broken file leaves that set
// without keys.
TEST_F(ClGameTest, TheCharacterViewerLoadsTheSetsItsListLacksFromAnims)
{
    const DevSettings settings{"VIEWER=ruvo", "VIEWER_RUVO=Imp"};
    AnimWriter list;
    list.bone(-1, ClVector3d(0, 0, 0)).bone(0, ClVector3d(0, 0, 1)).segment({0, 1}).lod({0, 1}, 0.0f);
    AnimWriter::Anim idle;
    idle.mEndTime = 1000;
    list.addAnim(idle);
    AnimWriter::Anim wave;
    wave.mEndTime = 777;
    wave.mKeys[1] = {{{0, ClQuaternion::scmIdentity}, {777, ClQuaternion::scmIdentity}}, {}};
    const std::vector<uint8_t> waveKeys = AnimWriter::keyData(wave, 2);
    for (const char* name : {"ImpWave", "ImpMissing", "ImpBroken", ""})
    {
        AnimWriter::Anim apart;
        apart.mKeyData = false;
        apart.mName = name;
        list.addAnim(apart);
    }
    mDisc.addFile("ww/actors/Imp.wia", list.write(true));
    for (const auto& [file, bytes] : characterFigureFiles("Imp", 0xFF0000FFu))
    {
        if (file != "Imp.wia")
        {
            mDisc.addFile("ww/actors/" + file, bytes);
        }
    }
    mDisc.addFile("ww/anims/ImpWave.wia", waveKeys);
    mDisc.addFile("ww/anims/ImpBroken.wia", std::vector<uint8_t>(waveKeys.begin(), waveKeys.begin() + 20));
    ClGame::initialize("");
    const ClRuvoActor* figure = ClGameModeRuvoViewer::getFigure();
    ASSERT_NE(figure, nullptr);
    const ClRuvoSkeleton* skeleton = figure->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_GT(skeleton->getEndTime(0, 0), 0) << "the idle, inline";
    EXPECT_GT(skeleton->getEndTime(1, 0), 0) << "ImpWave from anims";
    EXPECT_NE(skeleton->getEndTime(1, 0), skeleton->getEndTime(0, 0));
    for (const int apart : {2, 3, 4})
    {
        EXPECT_EQ(skeleton->getEndTime(apart, 0), 0) << apart << ": no key data";
    }
    EXPECT_EQ(logCount("Loading {gww\\anims\\ImpWave.wia}"), 1);
    EXPECT_EQ(logCount("ImpMissing.wia} ({yNot found})"), 1);
    EXPECT_EQ(logCount("ImpBroken.wia} is not whole key data"), 1);
    EXPECT_EQ(logCount("animation 4 has neither key data nor a name"), 1);
}

// The sample disc's goblin, from its loose files, stands before the camera.
TEST_F(ClGameTest, TheCharacterViewerDrawsItsFigure)
{
    const DevSettings settings{"VIEWER=ruvo", "VIEWER_RUVO=Goblin"};
    ClGame::initialize("");
    for (int i = 0; i < 3; ++i)
    {
        frame();
    }
    const ClRuvoActor* figure = ClGameModeRuvoViewer::getFigure();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->hasFigure());
    EXPECT_EQ(figure->mAnimId, 0) << "animation 0 loops";
    EXPECT_FLOAT_EQ(ClGameModeRuvoViewer::getCamera().mPosition.y, -24.0f) << "the box is well inside 24";
    std::vector<uint8_t> shown;
    uint32_t width = 0, height = 0;
    VIHostReadFrame(shown, &width, &height);
    ASSERT_EQ(width, 640u);
    auto pixel = [&](uint32_t x, uint32_t y) { return &shown[(y * width + x) * 4]; };
    const uint8_t* skin = pixel(320, 312);
    EXPECT_GT(skin[1], skin[0] + 40) << "the green skin";
    EXPECT_GT(skin[1], skin[2] + 40);
    const uint8_t* around = pixel(320, 200);
    EXPECT_NEAR(around[0], 32, 2) << "the clear colour above it";

    // Its one segment plays the idle, named from the disc's animation ids.
    static ClGameModeRuvoViewer::ClFigureText text;
    ClGameModeRuvoViewer::buildFigureText(text);
    std::vector<std::string> lines(text.maLines + 5, text.maLines + text.mCount);
    EXPECT_EQ(lines, (std::vector<std::string>{"EDITING ALL SEGMENTS", "SEGMENT: 0", "  ANIM_IDLE",
                                               "MI 0 ANIM_IDLE 1.000", "MI 1 -1 0.000"}));
}

// The movie viewer finds the disc's movies by the names the game plays them
// by, shows the picture over the whole screen and keeps its bordered widget
// on the player.
TEST_F(ClGameTest, TheMovieViewerPlaysTheDiscsMoviesByName)
{
    for (const QzSampleBootMovie& movie : {scaBootMovies[0], QzSampleAttractMovie})
    {
        SCOPED_TRACE(movie.mpName);
        const std::string name = std::string("VIEWER_FMV=") + movie.mpName;
        const DevSettings settings{"VIEWER=fmv", name.c_str()};
        ClDevConsole::reset();
        ClGame::initialize("");
        const auto* viewer = static_cast<const ClGameModeFmvViewer*>(ClGame::getGameMode());
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(logCount("InFmvSource: Playing {g" + std::string(movie.mpName) + "}"), 1);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FALSE(frame());
        }
        std::vector<uint8_t> rgba;
        uint32_t width = 0, height = 0;
        VIHostReadFrame(rgba, &width, &height);
        ASSERT_GT(width, 0u);
        const uint8_t* p = &rgba[(size_t(height / 2) * width + width * 3 / 4) * 4];
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_NEAR(p[c], movie.maColour[c], 16) << "channel " << c;
        }
        const ClBorderDecorator* border = ClBorderDecorator::findInstance(viewer->getHudElement());
        ASSERT_NE(border, nullptr);
        const ClFmvWidget* widget = ClFmvWidget::findInstance(viewer->getHudElement());
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->getSource(), viewer->getSource());
        TearDown();
        SetUp();
    }
}

TEST_F(ClGameTest, TheCinematicViewerSetsUpOnceAndCapsItsStep)
{
    {
        const DevSettings settings{"VIEWER=rudi", "CAP_30FPS=1"};
        ClGameModeRudiViewer::hostReset();
        ClDevConsole::reset();
        ClGame::initialize("");
        ClGameMode* viewer = ClGame::getGameMode();
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(ClGameModeRudiViewer::isInitialized());
        viewer->enter();
        // The one-time set-up loaded the common wad once.
        EXPECT_EQ(logCount("Common.wad"), 1);
        EXPECT_FLOAT_EQ(ClGameModeRudiViewer::getCinematicDelta(0.25f), 1.0f / 30.0f);
        EXPECT_FLOAT_EQ(ClGameModeRudiViewer::getCinematicDelta(0.01f), 0.01f);
        ClGameModeRudiViewer::setPaused(true);
        EXPECT_EQ(ClGameModeRudiViewer::getCinematicDelta(0.25f), 0.0f);
        ClGameModeRudiViewer::setPaused(false);
        ClDevConsole::setVisible(false);
        ClDevConsole::setVisible(false);
        ClGameModeRudiViewer::hostReset();
    }
}

// The cinematic viewer ticks its cinematic once a frame, and the level it
// plays in stays still: its script places nobody.
TEST_F(ClGameTest, TheCinematicViewerTicksItsCinematicOnceAFrameWithoutTheLevelsScript)
{
    const std::string rudi = std::string("RUDI=") + QzSampleStoryLevel;
    const DevSettings settings{"VIEWER=rudi", rudi.c_str()};
    ClGameModeRudiViewer::hostReset();
    ClGame::initialize("");
    ASSERT_NE(ClGame::getGameMode(), nullptr);
    QzCallLog::clear();
    QzCallLog::enable(true);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FALSE(frame());
    }
    EXPECT_EQ(QzCallLog::countOf("ClRudi::tick"), 5u);
    QzCallLog::enable(false);
    EXPECT_EQ(ClCharacterManager::getNumCharacters(), 0) << "the level's script placed its figures";
    ClGameModeRudiViewer::hostReset();
}

TEST_F(ClGameTest, TheAudioViewerReadsItsSettingsAndFollowsPlaylistChanges)
{
    const DevSettings settings{"VIEWER=audio", "VIEWER_TIME=-500", "VIEWER_FIRST=4"};
    ClGame::initialize("");
    const ClAudioViewerData& data = ClGameModeAudioViewer::getData();
    EXPECT_EQ(data.maPlaylist[0].mSeekToTime, 0.0f);
    EXPECT_EQ(data.maPlaylist[0].mIndex, 4);
    EXPECT_EQ(data.mActivePlaylist, 1);
    // A change makes the slot listed as next the current one.
    ClGameModeAudioViewer::onPlaylistChange(0, 9, nullptr);
    EXPECT_EQ(data.mActivePlaylist, 0);
    EXPECT_EQ(data.maPlaylist[0].mIndex, 9);
}

} // namespace

// Each notice phase shows its text from the disc's string tables, 0.7 of the
// screen wide and centred on it.
TEST_F(ClGameTest, NoticesShowTheirTextsCentredOnTheScreen)
{
    ClGame::initialize("");
    ASSERT_TRUE(runUntil("PLATFORM_INIT", 10));
    // Notice 1, 2 and 3 (the sample disc's first notice has five lines).
    for (const int phase : {7, 10, 13})
    {
        SCOPED_TRACE(phase);
        ClGameModePlatformInit::advance(ClGameModePlatformInit::startTime(phase) + 1.0f -
                                        ClGameModePlatformInit::getTimer());
        ASSERT_EQ(ClGameModePlatformInit::getDisplayPhase(), phase);
        // The frame drawn is shown at the next retrace.
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_FALSE(frame());
        }
        std::vector<uint8_t> rgba;
        uint32_t width = 0;
        uint32_t height = 0;
        VIHostReadFrame(rgba, &width, &height);
        ASSERT_EQ(width, 640u);
        int left = int(width), right = -1, top = int(height), bottom = -1;
        for (uint32_t y = 0; y < height; ++y)
        {
            for (uint32_t x = 0; x < width; ++x)
            {
                if (rgba[(y * width + x) * 4] > 160)
                {
                    left = std::min(left, int(x));
                    right = std::max(right, int(x));
                    top = std::min(top, int(y));
                    bottom = std::max(bottom, int(y));
                }
            }
        }
        ASSERT_GE(right, 0) << "no text";
        EXPECT_NEAR(left, 0.15f * float(width), 2.0f) << "left edge of the widget";
        EXPECT_LE(right, int(0.85f * float(width)) + 1);
        EXPECT_GT(right - left, int(0.5f * float(width))) << "lines wrap near the widget's width";
        EXPECT_NEAR(0.5f * float(top + bottom), 0.5f * float(height), 15.0f);
        if (phase == 7)
        {
            EXPECT_GT(bottom - top, 60);
        }
        // White glyph pixels in lines with blank rows between them.
        int lines = 0;
        bool inLine = false;
        for (uint32_t y = 0; y < height; ++y)
        {
            bool white = false;
            for (uint32_t x = 0; x < width && !white; ++x)
            {
                const uint8_t* p = &rgba[(y * width + x) * 4];
                white = p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
            lines += white && !inLine;
            inLine = white;
        }
        EXPECT_GE(lines, phase == 7 ? 5 : 2);
    }
    // The notices' style draws in the disc's font, not the development font.
    QzTextStyleManagement::lock();
    QzTextStyleManagement::resetStack(QzTextStyleManagement::getByName("default"));
    EXPECT_NE(QzTextStyleManagement::getFont(), nullptr);
    QzTextStyleManagement::unlock();
}

// The sample disc's boot movies play picture by picture with their tones; a
// HOME press during one opens no menu, and A pressed during the second skips
// it and no more, however long it is held.
TEST_F(ClGameTest, BootMoviesPlayPictureByPictureWithTheirTonesAndAPressSkipsOne)
{
    AXHostCaptureOutput(true);
    plugRemote(0);
    ClGame::initialize("");
    ASSERT_TRUE(runUntil("PLATFORM_INIT", 10));
    ClGame::hostSwitchMode(ClGameMode::BOOT);
    ASSERT_TRUE(runUntil("TRANSITION", 10));
    auto* transition = static_cast<ClGameModeTransition*>(QzModeFactory::getGameMode(ClGameMode::TRANSITION));
    // The screen's colour at the middle row, and where the bar is: the
    // 320-pixel picture fills the 640 width, letter-boxed on 4:3.
    const auto expectPicture = [&](const QzSampleBootMovie& movie) {
        const InFmvSource* source = transition->getSource();
        ASSERT_NE(source, nullptr) << movie.mpName;
        std::vector<uint8_t> rgba;
        uint32_t width = 0, height = 0;
        VIHostReadFrame(rgba, &width, &height);
        // The shown frame was drawn a frame or two of the movie before the last tick.
        const uint8_t* row = &rgba[size_t(height / 2) * width * 4];
        uint32_t bar = 0;
        while (bar < width && row[bar * 4] + row[bar * 4 + 1] + row[bar * 4 + 2] > 60)
        {
            ++bar;
        }
        const uint32_t frame = source->getPlaybackFrame();
        // Scaled up with filtering, the bar's edge may blur by a pixel.
        const uint32_t shown = (bar + 2) / (2 * MovieWriter::scBarWidth);
        EXPECT_TRUE(shown <= frame && shown + 2 >= frame) << movie.mpName << ": bar of " << shown << " at " << frame;
        EXPECT_LE(std::abs(int(bar) - int(shown * 2 * MovieWriter::scBarWidth)), 2) << movie.mpName;
        const uint8_t* field = &row[((bar + 100) % width) * 4];
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_NEAR(row[(bar + 4) * 4 + c], 0, 16) << movie.mpName;
            EXPECT_NEAR(field[c], movie.maColour[c], 16) << movie.mpName;
        }
    };
    // Zero crossings over the captured sound since the last read, as a frequency.
    const auto toneHz = [] {
        std::vector<int16_t> pairs(32000 * 2);
        const uint32_t got = AXHostReadOutput(pairs.data(), 32000);
        int crossings = 0;
        for (uint32_t i = 1; i < got; ++i)
        {
            crossings += (pairs[2 * (i - 1)] < 0) != (pairs[2 * i] < 0);
        }
        return got ? crossings * 16000.0f / float(got) : 0.0f;
    };

    // The first movie, with HOME pressed in it.
    ClPlatform_WII::setHBMEnabled(true);
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_FALSE(frame());
    }
    toneHz();
    plugRemote(0, WPAD_BUTTON_HOME);
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_FALSE(frame());
        EXPECT_FALSE(ClPlatform_WII::isHBMRunning()) << "no HOME menu during a movie";
    }
    plugRemote(0);
    EXPECT_TRUE(QzGameHudControl::isFmvPlaying()) << "loading and saving wait for the movie";
    expectPicture(scaBootMovies[0]);
    EXPECT_NEAR(toneHz(), scaBootMovies[0].mToneHz, 20.0f);
    EXPECT_GE(transition->getSource()->getPlaybackFrame(), 28u);

    // The second movie, skipped after a few frames with A.
    ASSERT_TRUE(runUntil("BOOT", 60));
    EXPECT_FALSE(QzGameHudControl::isFmvPlaying()) << "the first movie has ended";
    ASSERT_TRUE(runUntil("TRANSITION", 10));
    for (int i = 0; i < 8; ++i)
    {
        ASSERT_FALSE(frame());
    }
    expectPicture(scaBootMovies[1]);
    toneHz();
    ASSERT_FALSE(frame());
    EXPECT_NEAR(toneHz(), scaBootMovies[1].mToneHz, 40.0f);
    // A held on skips only the movie it was pressed in.
    plugRemote(0, WPAD_BUTTON_A);
    const int before = int(mSeen.size());
    ASSERT_TRUE(runUntil("BOOT", 4));
    ASSERT_TRUE(runUntil("TRANSITION", 10));
    EXPECT_EQ(int(mSeen.size()), before + 2);
    EXPECT_EQ(logCount("InFmvSource: Playing {glumora}"), 1);
    for (int i = 0; i < 30; ++i)
    {
        ASSERT_FALSE(frame());
        ASSERT_STREQ(current(), "TRANSITION") << "the held A skipped the third movie too, at frame " << i;
    }
    expectPicture(scaBootMovies[2]);
    plugRemote(0);
}
