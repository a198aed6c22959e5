/*
 * Drives ClEngine through start-up, load, respawn, frame tick and shutdown, and checks the order
 * of the work mainly by the console log. RecordingEngine adds a line for platform stages, so they
 * can be placed among the lines of the subsystems. The fixture puts heaps and a disc under the
 * engine, points ClEngine::smpEngine at its own engine while a test runs, and takes the log stage
 * by stage through stages(). In the frame tick, where the log says little, order is read from tick
 * counters sampled inside tickPlatform.
 */
#include <gtest/gtest.h>

#include "HostSdk/DVD/DVD.h"
#include "HostSdk/OS/OSMemory.h"
#include "support/LogLines.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/World/ClWorldGrassInstance.h"
#include "QzEngine/Platform/ClEngineWii.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/File/ClZLib.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/CompressedFile.h"
#include "support/StoreWriter.h"
#include "support/TestDisc.h"
#include "support/MachineFixtures.h"

namespace
{
// Marks each platform stage in the log, between the lines of the subsystems.
class RecordingEngine : public ClEngineWii
{
public:
    // The disc is let go before the base class runs, so this same tick can already move the held
    // read along.
    void tickIO() override
    {
        if (mbMarkIO)
        {
            mark("tickIO");
        }
        if (mbReleaseDisc)
        {
            DVDHostHoldReads(false);
        }
        ClEngineWii::tickIO();
    }

    // Waits run the I/O tick as often as the disc takes; marked only where counted.
    bool mbMarkIO = false;
    // The held disc goes on at the next I/O tick, so a load ends only if a wait ticks.
    bool mbReleaseDisc = false;

    // Lights, grass and sound ticks seen when the platform tick ran.
    uint32_t mLightTicksAtPlatform = 0;
    uint32_t mGrassTicksAtPlatform = 0;
    uint32_t mAudioTicksAtPlatform = 0;

protected:
    void initializePlatform() override
    {
        mark("initializePlatform");
        ClEngineWii::initializePlatform();
    }
    void initializeBeforeLoadPlatform() override
    {
        mark("initializeBeforeLoadPlatform");
        ClEngineWii::initializeBeforeLoadPlatform();
    }
    void resetForRespawnPlatform() override
    {
        mark("resetForRespawnPlatform");
        ClEngineWii::resetForRespawnPlatform();
    }
    // These two leave their mark and do not go on to the base class, unlike the stages above.
    void initializeAfterLoadPlatform() override { mark("initializeAfterLoadPlatform"); }
    void terminatePlatform() override { mark("terminatePlatform"); }
    // The counters are read before the base class runs, so they show what the frame had done when
    // it reached the platform stage. No line is logged here, which is why the frame test expects
    // only the I/O tick in its log.
    void tickPlatform(float dt) override
    {
        mLightTicksAtPlatform = ClDynamicLightManager::getTickCount();
        mGrassTicksAtPlatform = ClWorldGrassInstance::getTickCount();
        mAudioTicksAtPlatform = ClAudio::getTickCount();
        ClEngineWii::tickPlatform(dt);
    }

private:
    static void mark(const char* stage) { ClDevConsole::printf("Engine: %s\n", stage); }
};

using Lines = std::vector<std::string>;

class ClEngineTest : public DiscTest
{
protected:
    // The machine layer as the engine finds it: heaps and the file layer over a
    // disc with the persistent store's definition.
    void SetUp() override
    {
        // The engine starts the HUD managers: one an earlier test left running
        // ends while that test's memory is still there.
        QzHudManagement::terminate(QzHudManagement::eManager0);
        QzHudManagement::terminate(QzHudManagement::eManager1);
        DiscTest::SetUp();
        mDisc.addFile("ww/db/store.bin", StoreWriter().build());
        // These managers and the store keep state outside the fixture, so it is cleared both
        // before and after a test.
        QzPlayerManagement::hostReset();
        QzControllerManagement::hostReset();
        ClPersistentStore::hostReset();
        // Cleared after the set-up above, so that its lines do not turn up in the first call of
        // stages().
        ClDevConsole::reset();
        ClEngine::smpEngine = &mEngine;
    }
    void TearDown() override
    {
        // The pointer is cleared first because mEngine ends with the fixture. The base TearDown
        // comes last, so the resets still run on top of the disc and heap set-up.
        ClEngine::smpEngine = nullptr;
        QzPlayerManagement::hostReset();
        QzControllerManagement::hostReset();
        ClPersistentStore::hostReset();
        DiscTest::TearDown();
    }

    // The log since the last call; the persistent store's line without its result.
    Lines stages()
    {
        // Taking the lines also empties the log, so an expected list covers just the calls since
        // the last one. rfind with position 0 matches only at the start of a line.
        Lines lines = logLines();
        for (std::string& line : lines)
        {
            if (line.rfind("ClPersistentStore", 0) == 0)
            {
                line = "ClPersistentStore loading";
            }
        }
        ClDevConsole::reset();
        return lines;
    }

    RecordingEngine mEngine;
};

TEST_F(ClEngineTest, StagesBringTheSubsystemsUpInTheirOrder)
{
    // The 10 comes back in the log as the number of string collections. HUD manager 1 comes up
    // before manager 0 and is the only one enabled.
    mEngine.initialize({2, 10});
    EXPECT_EQ(stages(), (Lines{
                            "ClAudio: Initializing",
                            "ClAudio: Initialized",
                            "Engine: initializePlatform",
                            "ClFog: Initialize",
                            "ClShaderSystem: Initialize",
                            "ClShaderConfigWii: Initialize",
                            "ClRenderFuncWii: Initialize",
                            "ClWorldPlant: Initialize",
                            "ClUcodeInterfaceWii: Initialize",
                            "ClGaussianBlur: Initialize",
                            "ClRuvoFigureWii: Initialize",
                            "ClCrossDissolve: Initialize",
                            "ClSoftFocus: Initialize",
                            "ClLightBloom: Initialize",
                            "ClWorldHud: Initialize",
                            "QzStringRegistry: Initialize (10 collections)",
                            "ClContrast: Initialize",
                            "ClHeatHaze: Initialize",
                            "QzHudManagement: Initialize manager 1",
                            "QzHudManagement: Initialize manager 0",
                            "QzHudManagement: Enable manager 1",
                            "InFmvSource: Static initialize",
                            "ClPersistentStore loading",
                            "ClMotionBlur: Initialize",
                        }));
    EXPECT_TRUE(QzHudManagement::isEnabled(QzHudManagement::eManager1));
    EXPECT_FALSE(QzHudManagement::isEnabled(QzHudManagement::eManager0));

    // ClWorldPlant is initialized here again, after its first time in initialize. The dynamic
    // light manager comes up before the platform stage starts ClDynamicLightRendererWii.
    mEngine.initializeBeforeLoad(false);
    EXPECT_EQ(stages(), (Lines{
                            "ClDynamicLightManager: Initialize",
                            "ClWeaponTrail: Initialize",
                            "ClMagicalAttackTrail: Initialize",
                            "ClLightGlow: Initialize",
                            "ClFullScreenShimmer: Initialize",
                            "ClLightning: Initialize",
                            "ClWorldPlant: Initialize",
                            "ClRimLight: Initialize",
                            "Engine: initializeBeforeLoadPlatform",
                            "ClDynamicLightRendererWii: Initialize",
                            "ClTint: Initialize",
                            "ClScreenBlur: Initialize",
                        }));

    mEngine.initializeAfterLoad(true, false);
    EXPECT_EQ(stages(), (Lines{"ClRudi: Initialize (true)", "Engine: initializeAfterLoadPlatform"}));
    // A true second argument disables ClRudi whatever the first one says, so both values of the
    // first are tried.
    for (bool flag : {false, true})
    {
        mEngine.initializeAfterLoad(flag, true);
        EXPECT_EQ(stages(), (Lines{"ClRudi: Initialize disabled", "Engine: initializeAfterLoadPlatform"}));
    }

    // A respawn empties the transform graph pools and resets nothing else.
    ASSERT_NE(ClTransformGraphManager::instance().createTransformNode("node"), nullptr);
    // The node is made beforehand so that a count of 0 shows the pool was emptied, not that it was
    // never used.
    mEngine.resetForRespawn();
    EXPECT_EQ(stages(), (Lines{"Engine: resetForRespawnPlatform"}));
    EXPECT_EQ(ClTransformGraphManager::instance().getNodeCount(), 0u);

    // Shutdown is not start-up in reverse. ClHeatHaze does end before ClContrast and HUD manager 0
    // before manager 1, but sound, the first to come up, ends before the HUD managers.
    mEngine.terminate();
    EXPECT_EQ(stages(), (Lines{
                            "ClHeatHaze: Terminate",
                            "ClContrast: Terminate",
                            "InFmvSource: Static terminate",
                            "ClAudio: Terminate",
                            "QzHudManagement: Terminate manager 0",
                            "QzHudManagement: Terminate manager 1",
                            "Engine: terminatePlatform",
                        }));
}

TEST_F(ClEngineTest, FrameTickRunsLightsPlatformIOAndGrassInOrder)
{
    // The counters belong to the classes and not to mEngine, so earlier tests may have raised
    // them. The checks compare with the values taken here instead of with zero.
    const uint32_t lights = ClDynamicLightManager::getTickCount();
    const uint32_t grass = ClWorldGrassInstance::getTickCount();
    const uint32_t audio = ClAudio::getTickCount();
    mEngine.mbMarkIO = true;
    mEngine.tick(1.0f / 60.0f);

    // By the platform tick the lights have run once, while grass and sound have not. After the
    // frame those two have gone up by exactly one, and the log holds a single I/O tick.
    EXPECT_EQ(mEngine.mLightTicksAtPlatform, lights + 1);
    EXPECT_EQ(mEngine.mGrassTicksAtPlatform, grass);
    EXPECT_EQ(mEngine.mAudioTicksAtPlatform, audio); // the I/O tick follows the platform tick
    EXPECT_EQ(stages(), (Lines{"Engine: tickIO"}));
    EXPECT_EQ(ClAudio::getTickCount(), audio + 1);
    EXPECT_EQ(ClWorldGrassInstance::getTickCount(), grass + 1);
}

TEST_F(ClEngineTest, DecompressionKeepsTheIOTicking)
{
    mDisc.addFile("packed.bin", writeCompressedFile(0, std::vector<uint8_t>(10000, 7)));
    mEngine.initialize({2, 10});
    ClDevConsole::reset();
    // Marking starts only after initialize and the log reset, so I/O ticks during start-up do not
    // count towards the check at the end.
    mEngine.mbMarkIO = true;
    mEngine.mbReleaseDisc = true;
    std::vector<uint8_t> destination(10000);
    void* work = ClMemory::allocate(8192, 32);
    // With reads held, the load can finish only when a wait calls tickIO, which lets the disc go.
    // A wait that did not tick would hang here before the log is ever checked.
    DVDHostHoldReads(true);
    EXPECT_EQ(ClZLib::loadCompressedFile("packed.bin", destination.data(), 10000, work, 8192), 10000);
    DVDHostHoldReads(false);
    mEngine.mbReleaseDisc = false;
    // How often a wait ticks depends on the disc, so one mark is enough.
    EXPECT_GE(logCount("Engine: tickIO"), 1);
}

TEST_F(ClEngineTest, ConsoleThreadDrawsTheHudThroughTheListener)
{
    const uint32_t draws = QzHudManagement::getDrawCount();
    // The draw is asked for through the static callback, and initialize has not been called in
    // this test. The listener must therefore be in place before the first start-up stage.
    ClEngine::smConsoleDrawHudCallback.notify(0.5f);
    EXPECT_EQ(QzHudManagement::getDrawCount(), draws + 1);
}
} // namespace
