#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostSdk/DVD/DVD.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Platform/ClEngineWii.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/ClWii.h"
#include "Tarvo/ClGame.h"
#include "Tarvo/Level/ClLevel.h"
#include "Tarvo/Mode/ClGameModeFmvViewer.h"
#include "Tarvo/Mode/ClGameModeInputViewer.h"
#include "Tarvo/Mode/ClGameModeAudioViewer.h"
#include "Tarvo/Mode/ClGameModePlay.h"
#include "Tarvo/Mode/ClGameModeTransition.h"
#include "Tarvo/Mode/QzModeFactory.h"
#include "support/LogLines.h"
#include "support/SampleDisc.h"
#include "support/TestDisc.h"

namespace
{
constexpr ClMachineInitParameters scMachine = {nullptr, nullptr, 175.0f, 1.0f, 15};

// The game over the sample disc, started as the entry starts it.
class ClGameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OSInit();
        OSHostSetManualTime(true);
        ASSERT_TRUE(QzWriteSampleDisc(mDisc.root()));
        DVDHostSetRoot(mDisc.root().c_str());
        ClWii::initialize();
        ClFile::setRoot("");
        ASSERT_TRUE(ClMachine::initialize(scMachine));
        QzPlayerManagement::hostReset();
        QzControllerManagement::hostReset();
        ClPersistentStore::hostReset();
        QzModeFactory::hostReset();
        ClGameModeTransition::hostReset();
        ClGame::hostReset();
        ClEngine::smpEngine = &mEngine;
        mEngine.initialize({2, 10});
    }
    void TearDown() override
    {
        ClConsole::disable();
        ClLevel::unload(true);
        QzAssetRepository::unloadWad("Common");
        ClEngine::smpEngine = nullptr;
        QzModeFactory::hostReset();
        ClGame::hostReset();
        QzPlayerManagement::hostReset();
        QzControllerManagement::hostReset();
        ClPersistentStore::hostReset();
        InInputDeviceManager::instance().terminate();
        ClFile::hostShutdown();
        OSHostSetManualTime(false);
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
};

TEST_F(ClGameTest, ModesChangeBetweenFramesUntilNoneEndsTheLoop)
{
    ClGame::initialize("");
    std::vector<std::string> seen{current()};
    for (int frame = 0; frame < 8; ++frame)
    {
        EXPECT_FALSE(ClGame::tick());
        seen.push_back(current());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"INITIALIZE", "PLATFORM_INIT", "BOOT", "TRANSITION", "PROFILE_CHECK",
                                              "TRANSITION", "PLAY", "PLAY", "PLAY"}));
    EXPECT_STREQ(ClLevel::getLevelWad(), "shell");
    // Play locks the heap once its level is set up.
    EXPECT_EQ(ClMemory::allocate(16, 16), nullptr);
    // Every mode was built before permanent memory locked.
    EXPECT_EQ(ClMemory::permanentAllocate(16, 16), nullptr);

    ClGameModeTransition::signalQuit();
    EXPECT_FALSE(ClGame::tick());
    EXPECT_STREQ(current(), "TRANSITION");
    EXPECT_STREQ(ClLevel::getLevelWad(), "");
    EXPECT_FALSE(ClGame::tick());
    EXPECT_STREQ(current(), "NONE");
    EXPECT_TRUE(ClGame::tick());
}

// A respawn keeps the level: Play leaves and enters again, and the level is
// set up in place instead of loaded.
TEST_F(ClGameTest, RestartKeepsTheLevelLoaded)
{
    ClGame::initialize("");
    for (int frame = 0; frame < 7; ++frame)
    {
        ASSERT_FALSE(ClGame::tick());
    }
    ASSERT_STREQ(current(), "PLAY");
    ClGameModePlay* play = static_cast<ClGameModePlay*>(ClGame::getGameMode());
    ClDevConsole::reset();
    play->respawn();
    EXPECT_FALSE(ClGame::tick());
    EXPECT_STREQ(current(), "PLAY");
    EXPECT_EQ(logCount("Loading {gshell}"), 0);
    EXPECT_EQ(logCount("Unloading"), 0);
    EXPECT_EQ(logCount("ClLevel: Stabilized"), 1);
    EXPECT_STREQ(ClLevel::getLevelWad(), "shell");
    EXPECT_EQ(play->getExitState(), ClGameModePlay::EXIT_STATE_NONE);
}

TEST_F(ClGameTest, ALevelThatCannotLoadEndsTheGame)
{
    std::filesystem::remove(std::filesystem::path(mDisc.root()) / "ww" / "Wads" / "shell.wad");
    ClGame::initialize("");
    int frames = 0;
    while (!ClGame::tick() && frames < 20)
    {
        ++frames;
    }
    EXPECT_LT(frames, 20);
    EXPECT_EQ(logCount("ClLevel: {rERROR}: the level wad {gshell} did not load"), 1);
    EXPECT_STREQ(ClLevel::getLevelWad(), "");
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
} // namespace
