/*
 * Brings the whole machine up on a hand-driven tick counter and checks what start-up leaves
 * behind: a seeded random generator, free heap, a running clock, and input, storage and profile
 * managers. Each fixture test calls OSInit and switches to manual time before startMachine, so the
 * seed and the frame lengths are known numbers. The tests then set ClMachine::tick, which moves
 * the clock, against tickIO, which works the devices without passing them any time. The managers
 * are shared instances that outlive a test, so TearDown has to reset them.
 */
#include <gtest/gtest.h>

#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPAD.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClFrameTextures.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/MachineProfile/Impl/ClProfileManager_Base.h"
#include "QzMachine/MachineStorage/Impl_WII/ClStorageManager_WII.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/ClWii.h"
#include "QzMath/QzMathFunc.h"
#include "support/TestFlash.h"

#include <vector>

namespace
{
// The closing 15 is the minimum frame rate behind the 1/15 s cap checked below.
constexpr ClMachineInitParameters scParameters = {nullptr, nullptr, 175.0f, 1.0f, 15};

struct EventRecorder final : ClListener<ClDeviceEvent>
{
    void notify(const ClDeviceEvent& event) override { mTypes.push_back(event.mEventType); }
    std::vector<DeviceEventType> mTypes;
};

// Start-up brings up threads and devices over console memory; they are stopped
// before the next test gives that memory back.
class ClMachineStartUp : public testing::Test
{
protected:
    // As a member it is built before the test body and destroyed after TearDown, so the flash
    // still exists while the storage manager is reset.
    TestFlash mFlash{testing::TempDir()};

    // As the program does: the console hardware first, then the machine, whose
    // console thread the first game mode stops again.
    static bool startMachine(OSTime at)
    {
        ClWii::initialize();
        // Must come before ClMachine::initialize, which seeds the random generator from this
        // counter.
        OSHostSetTime(at);
        ClFile::setRoot("");
        const bool started = ClMachine::initialize(scParameters);
        // Read before disable(), which fades the console out and ends with it not enabled.
        const bool fadedIn = ClConsole::isEnabled() && ClConsole::getFadeState() == 2;
        ClConsole::disable();
        return started && fadedIn;
    }

    void TearDown() override
    {
        ClConsole::disable();
        ClStorageManager_WII::instance()->hostReset();
        ClProfileManager_Base::instance()->hostReset();
        ClFrameTextures::hostReset();
        InInputDeviceManager::instance().terminate();
        ClFile::hostShutdown();
        // The setting is global and would carry over into the next test.
        OSHostSetManualTime(false);
    }
};
} // namespace

TEST_F(ClMachineStartUp, SetsTheClockAndHeaps)
{
    OSInit();
    OSHostSetManualTime(true);
    EXPECT_TRUE(startMachine(123456789)) << "returns once the console has faded in";
    EXPECT_GT(ClMemory::getFreeSize(), 0);
    const float first = QzRandf();
    // Seeding again with the start time must repeat the number drawn above. This holds only while
    // start-up itself draws nothing after seeding.
    QzSetRandomSeed(123456789); // seeded from the tick counter
    EXPECT_EQ(QzRandf(), first);

    ClMachine::tick(); // the frame that takes the start-up's time
    // 500 ms is longer than 1/15 s (about 67 ms) but short of the retick threshold, so the frame
    // is capped instead of measured again.
    OSHostAdvanceTicks(OSMillisecondsToTicks(500));
    const uint32_t frames = ClClock::getFrameCount();
    ClMachine::tick();
    EXPECT_EQ(ClClock::getFrameCount(), frames + 1);
    EXPECT_FLOAT_EQ(ClClock::getMissionDeltaSec(), 1.0f / 15); // the minimum frame rate
    OSHostAdvanceTicks(OSSecondsToTicks(2));
    ClMachine::tick();
    EXPECT_EQ(ClClock::getPhysicalDeltaSec(), 0.0f); // past the retick threshold: measured again

    const float absolute = ClClock::getAbsoluteSec();
    ClMachine::tickIO();
    EXPECT_EQ(ClClock::getAbsoluteSec(), absolute);
}

TEST(ClMachine, LoadThrottle)
{
    ClDevConfiguration::initialize();
    const struct
    {
        float mGiven;
        float mExpected;
    } cases[] = {{175.0f, 175.0f}, {-5.0f, 0.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases)
    {
        // Works on a copy, as scParameters is constexpr. A negative throttle comes back as 0.
        ClMachineInitParameters parameters = scParameters;
        parameters.mLoadThrottle = c.mGiven;
        EXPECT_EQ(ClMachine::getLoadThrottle(parameters), c.mExpected);
    }
}

TEST_F(ClMachineStartUp, TheFrameTickDrivesTheInputDevicesAndTickIOPassesNoTime)
{
    OSInit();
    OSHostSetManualTime(true);
    WPADHostReset();
    ASSERT_TRUE(startMachine(0));
    // The manager outlives the test, so its listener does too.
    static EventRecorder recorder;
    // Being static, the recorder would keep the events of an earlier run of this test.
    recorder.mTypes.clear();
    InInputDeviceManager::instance().addEventListener(&recorder);

    WPADHostState remote;
    remote.mConnected = true;
    remote.mDevType = WPAD_DEV_CORE;
    remote.mDataFormat = WPAD_FMT_CORE_ACC_DPD;
    WPADHostSetState(0, remote);
    // A device settles over time; with zero deltas it never does.
    for (int i = 0; i < 60; ++i)
    {
        // Three seconds go by on the counter in all, yet no device is reported, because tickIO
        // hands on a zero delta.
        OSHostAdvanceTicks(OSMillisecondsToTicks(50));
        ClMachine::tickIO();
    }
    EXPECT_TRUE(recorder.mTypes.empty());
    // 15 frames of 50 ms give the device 750 ms to settle. Each stays under the 1/15 s cap, so
    // none is shortened.
    for (int i = 0; i < 15; ++i)
    {
        OSHostAdvanceTicks(OSMillisecondsToTicks(50));
        ClMachine::tick();
    }
    EXPECT_EQ(recorder.mTypes, std::vector<DeviceEventType>{EVENT_DEVICE_GAINED});
}

TEST_F(ClMachineStartUp, StartsTheStorageAndProfileManagersWhoseFirstScanRunsInTheTick)
{
    OSInit();
    OSHostSetManualTime(true);
    ASSERT_TRUE(startMachine(1000));
    ClStorageDevice_WII& device = ClStorageManager_WII::instance()->getDevice();
    EXPECT_EQ(device.getState(), ClStorageDevice_Base::STATE_INITIALIZING);
    EXPECT_STREQ(InProfileManager::instance()->getProfile(1)->getName(), "Player 1");
    // The bound of 50 makes a scan that never ends fail the check below instead of hanging the
    // test.
    for (int i = 0; i < 50 && device.getState() == ClStorageDevice_Base::STATE_INITIALIZING; ++i)
    {
        ClMachine::tickIO();
    }
    EXPECT_EQ(device.getState(), ClStorageDevice_Base::STATE_READY);
    EXPECT_FALSE(device.mbSaveDirComplete); // a flash that never saved
    EXPECT_TRUE(mFlash.hostEntries().empty());
}
