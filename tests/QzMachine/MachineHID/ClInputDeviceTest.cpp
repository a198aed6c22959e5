/*
 * Runs the input device manager against a simulated controller library, one frame at a time, and
 * records the events its devices send. A device connects after its status has stayed valid for a
 * settling time, and the tests check the exact frame. The fixture's frame counter, the library's
 * frame and the manager's tick therefore move together in frames(). The last tests cover a restart
 * of the manager and who hears which event.
 */
#include <gtest/gtest.h>

#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/PAD/WPAD.h"
#include "QzMachine/MachineHID/ClClassicDeviceMap_WII.h"
#include "QzMachine/MachineHID/ClCoreDeviceMap_WII.h"
#include "QzMachine/MachineHID/ClFreestyleDeviceMap_WII.h"
#include "QzMachine/MachineHID/ClInputDeviceManager_WII.h"
#include "QzMachine/MachineHID/ClInputDeviceTypeId.h"
#include "QzMachine/MachineHID/QzWPadMemoryHandler.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/MachineFixtures.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// One received event, with the type id copied out of the event's pointer so that it can still be
// read after the notification, and the frame in which it came.
struct Seen
{
    DeviceEventType type;
    ClInputDeviceTypeId id;
    uint32_t port;
    int frame;
};

// mpFrame must be set before the first event arrives, since notify() reads through it without a
// check.
class EventRecorder final : public ClListener<ClDeviceEvent>
{
public:
    void notify(const ClDeviceEvent& event) override
    {
        mEvents.push_back({event.mEventType, *event.mTypeId, event.mPort, *mpFrame});
    }
    std::vector<Seen> mEvents;
    const int* mpFrame = nullptr;
};

WPADHostState remote(uint8_t kind = WPAD_DEV_CORE, uint32_t buttons = 0)
{
    WPADHostState s;
    s.mConnected = true;
    s.mDevType = kind;
    s.mButtons = buttons;
    // The data format goes with the attachment, as a real status would have it; any other kind
    // gets the bare remote's format.
    s.mDataFormat = kind == WPAD_DEV_NUNCHUK   ? WPAD_FMT_NUNCHUK_ACC_DPD
                    : kind == WPAD_DEV_CLASSIC ? WPAD_FMT_CLASSIC_ACC_DPD
                                               : WPAD_FMT_CORE_ACC_DPD;
    return s;
}

// Index of the named button, as the controller layer finds it.
int findButton(const InInputSource& source, const char* name)
{
    for (unsigned int i = 0; i < source.getButtonCount(); ++i)
    {
        if (std::strcmp(source.getButtonName(i), name) == 0)
        {
            return int(i);
        }
    }
    return -1;
}

class ClInputDeviceTest : public HeapTest
{
protected:
    // Frames of 1/8 s: the settling ends four frames after the first valid status.
    static constexpr float scDt = 0.125f;

    // The base set-up and the library reset come before the manager is created, so it starts with
    // no controllers. The recorder joins after the device's reset, so that reset cannot add an
    // event to the list.
    void SetUp() override
    {
        HeapTest::SetUp();
        WPADHostReset();
        mManager = new ClInputDeviceManager_WII;
        ASSERT_TRUE(mManager->initialize());
        mRecorder.mpFrame = &mFrame;
        mManager->getInputDevice(0)->reset();
        static_cast<ClInputDevice_WII*>(mManager->getInputDevice(0))->addEventListener(&mRecorder);
    }
    void TearDown() override
    {
        delete mManager;
        WPADHostReset();
    }

    // The library has to advance before the manager ticks, or a state scheduled for this frame
    // would be read one frame late. Real time always moves by scDt; a test can freeze game time
    // alone by passing 0.
    void frames(int count, float gameDt = scDt)
    {
        for (int i = 0; i < count; ++i)
        {
            ++mFrame;
            WPADHostAdvanceFrame();
            mManager->tick(scDt, gameDt);
        }
    }

    InInputDevice& device(unsigned int port = 0) { return *mManager->getInputDevice(port); }

    ClInputDeviceManager_WII* mManager = nullptr;
    EventRecorder mRecorder;
    int mFrame = 0;
};
} // namespace

// Checks what initialize() handed to the library: the allocator, work memory aligned to 32 bytes
// and the tuning of the four channels.
TEST_F(ClInputDeviceTest, SetUpRegistersTheLibraryMemoryAndTuning)
{
    const WPADHostRecord& record = WPADHostGetRecord();
    EXPECT_EQ(record.mAlloc, &QzWPadMemoryHandler::allocate);
    ASSERT_NE(record.mpWorkMemory, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(record.mpWorkMemory) % 32, 0u);
    EXPECT_EQ(record.mAutoSleepMinutes, 5);
    EXPECT_GE(record.mResetCount, 1u);
    for (int chan = 0; chan < 4; ++chan)
    {
        EXPECT_FLOAT_EQ(record.mAccParam[chan][1], 1.0f);
        EXPECT_FLOAT_EQ(record.mBtnRepeat[chan][0], 1.0f);
        EXPECT_FALSE(record.mAimingMode[chan]);
        EXPECT_EQ(device(chan).getPort(), unsigned(chan));
    }
    // Ports run from 0 to 3, so 4 is the first invalid one and gives null, as does looking up the
    // pointer of a null device.
    EXPECT_EQ(mManager->getInputDevice(4), nullptr);
    EXPECT_EQ(mManager->getScreenPointer(4), nullptr);
    EXPECT_EQ(mManager->findScreenPointer(static_cast<InInputDevice*>(nullptr)), nullptr);
    EXPECT_EQ(mManager->findScreenPointer(&device(2)), mManager->getScreenPointer(2));
}

// Twenty frames are 2.5 s, well beyond the settling time, so an empty port must not settle into a
// device.
TEST_F(ClInputDeviceTest, AnEmptyPortStaysDisconnectedAndSilent)
{
    frames(20);
    EXPECT_FALSE(device().isConnected());
    EXPECT_EQ(device().getButtonCount(), 0u);
    EXPECT_STREQ(device().getName(), "");
    EXPECT_TRUE(device().getTypeId().isNull());
    EXPECT_TRUE(mRecorder.mEvents.empty());
}

// The status is first valid in frame 1. Frames 2 to 4 are still settling, and the device connects
// in frame 5, after 4 * 0.125 = 0.5 s.
TEST_F(ClInputDeviceTest, ANunchukConnectsAfterSettlingWithNamedInputs)
{
    WPADHostState state = remote(WPAD_DEV_NUNCHUK, WPAD_BUTTON_A | WPAD_BUTTON_Z);
    state.mStick[0] = -0.5f;
    state.mPointer[0] = 1.0f;
    state.mPointer[1] = -1.0f;
    state.mPointerValid = 2;
    WPADHostScheduleState(1, 0, state);
    frames(1); // the first status is read
    frames(3);
    EXPECT_FALSE(device().isConnected());
    frames(1);
    ASSERT_TRUE(device().isConnected());
    ASSERT_EQ(mRecorder.mEvents.size(), 1u);
    EXPECT_EQ(mRecorder.mEvents[0].type, EVENT_DEVICE_GAINED);
    EXPECT_EQ(mRecorder.mEvents[0].id, ClInputDeviceTypeId(1, 1, 1, 1));
    EXPECT_EQ(mRecorder.mEvents[0].port, 0u);
    EXPECT_EQ(mRecorder.mEvents[0].frame, 5);

    EXPECT_STREQ(device().getName(), "Wii Remote with Nunchuk");
    EXPECT_TRUE(device().getButtonPressed(findButton(device(), "a")));
    EXPECT_TRUE(device().getButtonPressed(findButton(device(), "fs_z")));
    EXPECT_FALSE(device().getButtonPressed(findButton(device(), "fs_c")));
    EXPECT_FLOAT_EQ(device().getAbsoluteAxisValue(0), -0.5f);
    const InScreenPointer* pointer = mManager->getScreenPointer(0);
    EXPECT_TRUE(pointer->isActive());
    // The default sensitivity of 0.45 gives 0.5 + 0.45 for position 1 and 0.5 - 0.45 for position
    // -1.
    EXPECT_FLOAT_EQ(pointer->getScreenX(), 0.95f);
    EXPECT_FLOAT_EQ(pointer->getScreenY(), 0.05f);
    EXPECT_FLOAT_EQ(pointer->getXSensitivity(), 0.45f);
}

// Losing the attachment is not reported as a lost device: the device drops out quietly and comes
// back as a bare remote. Its first valid status is in frame 11, so it connects in frame 15.
TEST_F(ClInputDeviceTest, PullingTheNunchukFallsBackToTheBareRemoteAndAsksForTheAttachment)
{
    WPADHostScheduleState(1, 0, remote(WPAD_DEV_NUNCHUK));
    WPADHostScheduleState(10, 0, remote(WPAD_DEV_CORE));
    frames(9);
    ASSERT_TRUE(device().isConnected());
    // Drops the Nunchuk's own connection event, so that the counts below start from zero.
    mRecorder.mEvents.clear();

    frames(1); // the Nunchuk map rejects the status: reset, no event
    EXPECT_FALSE(device().isConnected());
    EXPECT_TRUE(mRecorder.mEvents.empty());
    frames(5);
    ASSERT_EQ(mRecorder.mEvents.size(), 1u);
    EXPECT_EQ(mRecorder.mEvents[0].type, EVENT_DEVICE_GAINED);
    EXPECT_EQ(mRecorder.mEvents[0].id, ClInputDeviceTypeId(1, 1, 1, 0));
    EXPECT_EQ(mRecorder.mEvents[0].frame, 15);

    // After more than a second on the bare remote, every frame asks again; the
    // game time may be frozen meanwhile.
    frames(7, 0.0f);
    // Frames 16 to 22 add nothing. Frames 23, 24 and 25 add one event each, which makes 1 + 3 = 4.
    // Counting from frame 15 itself, frame 23 is the ninth, at 9 * 0.125 = 1.125 s.
    EXPECT_EQ(mRecorder.mEvents.size(), 1u);
    frames(3, 0.0f);
    ASSERT_EQ(mRecorder.mEvents.size(), 4u);
    for (size_t i = 1; i < 4; ++i)
    {
        EXPECT_EQ(mRecorder.mEvents[i].type, EVENT_DEVICE_CHANGED);
        EXPECT_EQ(mRecorder.mEvents[i].id, ClInputDeviceTypeId(1, 1, 1, 0));
    }
}

// Unlike a pulled attachment, an empty port is reported in the very frame it is seen, with no
// settling. The event has the null id, so a listener cannot learn from it which kind of device
// went away.
TEST_F(ClInputDeviceTest, AnEmptyPortLosesTheDeviceWithTheNullId)
{
    WPADHostScheduleState(1, 0, remote(WPAD_DEV_CLASSIC));
    WPADHostScheduleState(10, 0, WPADHostState());
    frames(9);
    ASSERT_TRUE(device().isConnected());
    EXPECT_EQ(findButton(device(), "cl_zl"), 25);
    frames(1);
    ASSERT_EQ(mRecorder.mEvents.size(), 2u);
    EXPECT_EQ(mRecorder.mEvents[1].type, EVENT_DEVICE_LOST);
    EXPECT_TRUE(mRecorder.mEvents[1].id.isNull());
    EXPECT_EQ(mRecorder.mEvents[1].frame, 10);
}

// The request is accepted for any kind of device, so the motor shows whether rumble is allowed for
// the attachment.
TEST_F(ClInputDeviceTest, AClassicControllerMayNotRumble)
{
    const struct
    {
        uint8_t kind;
        int motor;
    } cases[] = {{WPAD_DEV_CLASSIC, 0}, {WPAD_DEV_NUNCHUK, 1}, {WPAD_DEV_CORE, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.kind));
        WPADHostSetState(1, remote(c.kind));
        // Two frames more than the five that a connection takes.
        frames(7);
        ASSERT_TRUE(device(1).isConnected());
        // Ten seconds is far longer than the test runs, so the motor going off below cannot come
        // from the request running out.
        device(1).getFeedbackModule().addRequest(InForceFeedbackModule::REQUEST_RUMBLE, 1.0f, 10.0f);
        frames(1);
        EXPECT_EQ(WPADHostGetMotor(1), c.motor);
        WPADHostSetState(1, WPADHostState());
        frames(1);
        EXPECT_EQ(WPADHostGetMotor(1), 0); // the reset emptied the queue
    }
}

// A second start in one process (the manager outlives it) settles and times
// each device as the first start did, whatever the last run left.
TEST_F(ClInputDeviceTest, ASecondStartBeginsEveryDeviceAfresh)
{
    using Told = std::vector<std::pair<DeviceEventType, int>>;
    // The events, by frame from now, of a remote of `kind` plugged in the next frame.
    auto plugIn = [&](uint8_t kind)
    {
        mRecorder.mEvents.clear();
        const int start = mFrame;
        // Scheduled by the library's own frame number, because newManager() resets that one while
        // mFrame keeps counting. For the same reason the events are stored relative to start.
        WPADHostScheduleState(WPADHostGetFrame() + 1, 0, remote(kind));
        // Sixteen frames cover the connection in frame 5 and, for a bare remote, the requests for
        // an attachment from frame 13 on, so both timers show in the result.
        frames(16);
        Told told;
        for (const Seen& s : mRecorder.mEvents)
        {
            told.push_back({s.type, s.frame - start});
        }
        return told;
    };
    auto newManager = [&]
    {
        delete mManager;
        WPADHostReset();
        mManager = new ClInputDeviceManager_WII;
        ASSERT_TRUE(mManager->initialize());
        // A new manager has new devices, so the recorder must join again. After terminate() and
        // initialize() below it does not, and the comparison needs those events to arrive all the
        // same.
        static_cast<ClInputDevice_WII*>(mManager->getInputDevice(0))->addEventListener(&mRecorder);
    };
    const struct
    {
        const char* mName;
        WPADHostState mBefore;
        int mFrames;
        // Both rows stop partway through a timer: two frames into the settling, and at frame 11,
        // two before a bare remote first asks. Time carried over a restart would make the events
        // come early.
        uint8_t mKind;
    } cases[] = {
        {"an empty port settling", WPADHostState(), 2, WPAD_DEV_NUNCHUK},
        {"a bare remote nearly asked for its attachment", remote(), 11, WPAD_DEV_CORE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        newManager();
        const Told first = plugIn(c.mKind);
        // Without this, two empty lists would count as a match and the test would prove nothing.
        ASSERT_FALSE(first.empty());
        newManager();
        WPADHostSetState(0, c.mBefore);
        frames(c.mFrames);
        mManager->terminate();
        ASSERT_TRUE(mManager->initialize());
        EXPECT_EQ(plugIn(c.mKind), first);
    }
}

// Listeners through the manager hear every device; a device's own listener
// hears that device only, whenever it joined.
TEST_F(ClInputDeviceTest, ManagerListenersHearEveryDeviceAndDeviceListenersTheirOwn)
{
    // Not a valid port, so it can mark a join through the manager in the same field.
    constexpr int scManager = -1;
    struct Join
    {
        int recorder;
        int port; // scManager: through the manager
    };
    const struct
    {
        const char* name;
        // Recorders 0 and 1 join through the manager and recorder 2 on port 2 alone. In the second
        // row recorder 0 joins twice but must still hear each event once.
        std::vector<Join> joins;
    } cases[] = {
        {"two through the manager", {{0, scManager}, {1, scManager}}},
        {"the first twice", {{0, scManager}, {0, scManager}, {1, scManager}}},
        {"port 2's own after them", {{0, scManager}, {1, scManager}, {2, 2}}},
        {"port 2's own before them", {{2, 2}, {0, scManager}, {1, scManager}}},
        {"port 2's own between them", {{0, scManager}, {2, 2}, {1, scManager}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WPADHostReset();
        // Declared before the manager and so destroyed after it, as the manager's devices hold
        // pointers to them.
        EventRecorder recorders[3];
        ClInputDeviceManager_WII manager;
        manager.initialize();
        for (const Join& join : c.joins)
        {
            // notify() needs a valid pointer here, though the counter stands still in this test
            // and the frame is not looked at.
            recorders[join.recorder].mpFrame = &mFrame;
            if (join.port == scManager)
            {
                manager.addEventListener(&recorders[join.recorder]);
            }
            else
            {
                static_cast<ClInputDevice_WII*>(manager.getInputDevice(join.port))
                    ->addEventListener(&recorders[join.recorder]);
            }
        }
        WPADHostSetState(2, remote());
        WPADHostSetState(3, remote(WPAD_DEV_NUNCHUK));
        // Seven frames are enough for both devices to connect in frame 5, but too few for the bare
        // remote on port 2 to ask for an attachment, so one event per port is expected.
        for (int i = 0; i < 7; ++i)
        {
            WPADHostAdvanceFrame();
            manager.tick(scDt, scDt);
        }
        for (int r = 0; r < 3; ++r)
        {
            const bool joined =
                std::any_of(c.joins.begin(), c.joins.end(), [r](const Join& j) { return j.recorder == r; });
            std::vector<uint32_t> ports;
            for (const Seen& seen : recorders[r].mEvents)
            {
                ports.push_back(seen.port);
            }
            // A recorder that did not join in this row expects nothing, recorder 2 just its own
            // port, and the others port 2 and then port 3. The comparison also fixes that order.
            const std::vector<uint32_t> expected = !joined  ? std::vector<uint32_t>{}
                                                   : r == 2 ? std::vector<uint32_t>{2}
                                                            : std::vector<uint32_t>{2, 3};
            EXPECT_EQ(ports, expected) << "recorder " << r;
        }
    }
}
