/*
 * Tests rumble in two layers: the queue that ranks and ages requests, and the module that turns
 * the front request into on or off commands for one port's motor. Ticks take two time steps, real
 * and game time; queued requests age by the second, pulses by the first. The step sizes are exact
 * binary fractions, so the tests can tell a remaining time of exactly zero from one just below it.
 */
#include <gtest/gtest.h>

#include "HostSdk/PAD/WPAD.h"
#include "QzMachine/MachineHID/ClDummyFeedbackModule.h"
#include "QzMachine/MachineHID/ClFeedbackQueue.h"
#include "QzMachine/MachineHID/ClForceFeedbackModule_WII.h"

#include <vector>

// The queue holds ten requests, strongest first, with the longer one ahead when intensities are
// equal. The checks cover a full queue, a removal and a mixed order.
TEST(ClFeedbackQueue, OrdersByIntensityThenDurationAndDropsTheWeakest)
{
    ClFeedbackQueue queue;
    std::vector<ClFeedbackQueue::RequestId> ids;
    for (int i = 0; i < 11; ++i)
    {
        ids.push_back(queue.addRequest(0.5f, 1.0f));
    }
    // Each new equal request goes first; the eleventh pushes the first out.
    EXPECT_EQ(queue.getSlot(0).mId, ids[10]);
    EXPECT_EQ(queue.getSlot(9).mId, ids[1]);

    // The new request is weaker than the ten queued ones, so its longer duration does not help and
    // it is refused. It still uses up an id, so ids may have gaps.
    const ClFeedbackQueue::RequestId next = queue.getRequestId();
    EXPECT_EQ(queue.addRequest(0.25f, 5.0f), InForceFeedbackModule::NO_REQUEST);
    EXPECT_EQ(queue.getRequestId(), next + 1);

    queue.removeRequest(ids[10]);
    EXPECT_EQ(queue.getSlot(0).mId, ids[9]);
    // Removing the front request moves the others up by one, and the freed last slot is marked by
    // a duration of -1.
    EXPECT_FALSE(queue.getSlot(9).isEnabled());
    EXPECT_FLOAT_EQ(queue.getSlot(9).mDuration, -1.0f);

    queue.reset();
    EXPECT_FALSE(queue.hasRequest());
    EXPECT_FLOAT_EQ(queue.getIntensity(), 0.0f);
    const ClFeedbackQueue::RequestId weak = queue.addRequest(0.25f, 2.0f);
    const ClFeedbackQueue::RequestId strong = queue.addRequest(0.75f, 0.5f);
    const ClFeedbackQueue::RequestId longer = queue.addRequest(0.25f, 3.0f);
    EXPECT_EQ(queue.getSlot(0).mId, strong);
    EXPECT_EQ(queue.getSlot(1).mId, longer);
    EXPECT_EQ(queue.getSlot(2).mId, weak);
}

TEST(ClFeedbackQueue, RequestsAgeByGameTimeAndLeaveWhenTheirTimeIsUp)
{
    ClFeedbackQueue queue;
    const ClFeedbackQueue::RequestId weak = queue.addRequest(0.25f, 1.0f);
    queue.addRequest(0.75f, 0.25f);
    queue.tick(1.0f, 0.0f); // frozen game time: nothing ages
    EXPECT_FLOAT_EQ(queue.getIntensity(), 0.75f);
    queue.tick(0.0f, 0.25f);
    EXPECT_FLOAT_EQ(queue.getIntensity(), 0.75f); // exactly 0.0 left still lives
    queue.tick(0.0f, 0.25f);
    EXPECT_EQ(queue.getSlot(0).mId, weak);
    EXPECT_FLOAT_EQ(queue.getSlot(0).mDuration, 0.5f);
    queue.tick(0.0f, 0.75f);
    EXPECT_FALSE(queue.hasRequest());
}

namespace
{
// Works on port 1 of the simulated controller library. That library's state is global, so it is
// reset both before and after each test.
class ClForceFeedbackModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WPADHostReset();
        mModule.setPort(1);
    }
    void TearDown() override { WPADHostReset(); }

    // The motor commands of `frames` ticks, 1 for on.
    std::vector<int> run(int frames, float dt, float gameDt)
    {
        // Read after each tick, so entry i is the command that frame i left on the motor.
        std::vector<int> motor;
        for (int i = 0; i < frames; ++i)
        {
            mModule.tick(dt, gameDt);
            motor.push_back(WPADHostGetMotor(1));
        }
        return motor;
    }

    ClForceFeedbackModule_WII mModule;
};
} // namespace

// The strong request covers frames 1 and 2 and is dropped in frame 3, when its time reaches
// -0.125. The weak one aged alongside it from 0.5, so it lasts through frame 4 and is gone in
// frame 5.
TEST_F(ClForceFeedbackModuleTest, AStrongShortRequestThenTheWeakerLongOne)
{
    mModule.addRequest(InForceFeedbackModule::REQUEST_RUMBLE, 0.25f, 0.5f);
    mModule.addRequest(InForceFeedbackModule::REQUEST_RUMBLE_ALT, 1.0f, 0.25f);
    EXPECT_FLOAT_EQ(mModule.getMotorValue(0), 1.0f);
    EXPECT_FLOAT_EQ(mModule.getMotorValue(1), 0.0f);
    EXPECT_EQ(run(2, 0.125f, 0.125f), (std::vector<int>{1, 1}));
    mModule.tick(0.125f, 0.125f);
    EXPECT_FLOAT_EQ(mModule.getMotorValue(0), 0.25f);
    EXPECT_EQ(run(2, 0.125f, 0.125f), (std::vector<int>{1, 0}));
    // One command for each of the five ticks, including those where the motor state did not
    // change.
    EXPECT_EQ(WPADHostGetMotorCommandCount(1), 5u);
}

// NO_REQUEST does not mean refusal here: the pulse runs but has no queue entry to remove. Neither
// the pause nor the zero game time stops it.
TEST_F(ClForceFeedbackModuleTest, APulseRunsOnMissionTimeAndIsNotQueued)
{
    EXPECT_EQ(mModule.addRequest(InForceFeedbackModule::REQUEST_PULSE, 1.0f, 0.5f), InForceFeedbackModule::NO_REQUEST);
    EXPECT_FALSE(mModule.getQueue().hasRequest());
    mModule.pause();
    // Runs in the frames that start with time left: 0.5, 0.25, then off.
    EXPECT_EQ(run(3, 0.25f, 0.0f), (std::vector<int>{1, 1, 0}));
}

// The 0.25 s request survives three frozen and three paused frames untouched. After resume() it
// goes 0.125, 0.0, -0.125, which gives two frames on and one off.
TEST_F(ClForceFeedbackModuleTest, PauseAndFreezeKeepRequestsFromAgeing)
{
    mModule.addRequest(InForceFeedbackModule::REQUEST_RUMBLE, 0.5f, 0.25f);
    EXPECT_EQ(run(3, 0.125f, 0.0f), (std::vector<int>{1, 1, 1})); // frozen: runs, does not age
    mModule.pause();
    EXPECT_EQ(run(3, 0.125f, 0.125f), (std::vector<int>{0, 0, 0}));
    mModule.resume();
    EXPECT_EQ(run(3, 0.125f, 0.125f), (std::vector<int>{1, 1, 0}));
}

// Each pass closes one of the two gates, first the system setting and then the device permission,
// and leaves the other open. The request runs out unheard in three frames, so reopening the gate
// does not bring back old rumble.
TEST_F(ClForceFeedbackModuleTest, MotorOffWhileNotAllowedButRequestsStillAge)
{
    for (bool systemSetting : {false, true})
    {
        SCOPED_TRACE(systemSetting);
        WPADHostSetMotorEnabled(systemSetting);
        mModule.setDeviceAllowed(systemSetting ? false : true);
        mModule.addRequest(InForceFeedbackModule::REQUEST_RUMBLE, 0.5f, 0.25f);
        EXPECT_EQ(run(3, 0.125f, 0.125f), (std::vector<int>{0, 0, 0}));
        EXPECT_FALSE(mModule.getQueue().hasRequest());
    }
    // The last pass left the system setting on, so this opens both gates.
    mModule.setDeviceAllowed(true);
    mModule.addRequest(InForceFeedbackModule::REQUEST_RUMBLE, 0.5f, 0.25f);
    EXPECT_EQ(run(1, 0.125f, 0.125f), (std::vector<int>{1}));
}

TEST(ClDummyFeedbackModule, RefusesEverything)
{
    ClDummyFeedbackModule dummy;
    EXPECT_EQ(dummy.addRequest(InForceFeedbackModule::REQUEST_RUMBLE, 1.0f, 1.0f), InForceFeedbackModule::NO_REQUEST);
    EXPECT_EQ(dummy.getMotorCount(), 0u);
    EXPECT_FLOAT_EQ(dummy.getMotorValue(0), 0.0f);
}
