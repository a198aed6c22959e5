/*
 * Drives ClClock with frames of exact length and checks the three times it keeps. Physical time
 * follows the counter, mission time is capped at the minimum frame rate, and game time is mission
 * time after slow and freeze requests. The clock's state is static, so SetUp initializes it again
 * for each test, and frame() then advances the counter and ticks once. Requests added before a
 * frame() call therefore act on that whole frame, and the getters afterwards describe it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HostSdk/OS/OSTime.h"
#include "QzMachine/Clock/ClClock.h"

namespace
{
constexpr float scTolerance = 1e-5f;

// The machine's settings, on a time base that moves only when told.
class ClockTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first so that initialize() takes its starting point from the manual counter.
        OSHostSetManualTime(true);
        ClClock::initialize();
        // Caps a mission frame at 1/15 s, about 0.0667 s.
        ClClock::setMinimumFramerate(15);
        // In seconds: the 0.5 s frames below are capped, while the 20 s stalls are measured again.
        ClClock::setRetickThreshold(1.0f);
    }

    static void frame(double seconds)
    {
        // Rounds to the nearest tick, where a plain cast would cut the fraction off.
        OSHostAdvanceTicks(std::llround(seconds * OS_TIMER_CLOCK));
        ClClock::tick();
    }
};

struct Request
{
    float mMultiplier;
    float mSeconds; // below 0: untimed
};

struct SlowCase
{
    const char* mName;
    std::vector<Request> mRequests;
    std::vector<float> mFrames;
    // Needs one entry for each of mFrames, as the test indexes both lists with the same i.
    std::vector<float> mGameDeltas;
};

class SlowMotion : public ClockTest, public testing::WithParamInterface<SlowCase>
{
};
} // namespace

TEST_P(SlowMotion, GameDeltaPerFrame)
{
    const SlowCase& c = GetParam();
    for (const Request& r : c.mRequests)
    {
        const ClClock::RequestId id = r.mSeconds < 0 ? ClClock::addSlowRequest(r.mMultiplier)
                                                     : ClClock::addSlowRequest(r.mMultiplier, r.mSeconds);
        ASSERT_NE(id, ClClock::NO_REQUEST);
    }
    for (size_t i = 0; i < c.mFrames.size(); ++i)
    {
        frame(c.mFrames[i]);
        EXPECT_NEAR(ClClock::getDeltaSec(), c.mGameDeltas[i], scTolerance) << c.mName << " frame " << i;
        // Slow requests leave mission time alone. In the "tiny frame" case it still shows the
        // 0.001 s that game time drops.
        EXPECT_NEAR(ClClock::getMissionDeltaSec(), std::fmin(c.mFrames[i], 1.0f / 15), scTolerance);
        EXPECT_FALSE(ClClock::isFrozen());
    }
}

// The cap comes before the slowing: an untimed 0.5 turns a 0.5 s frame into 1/15 s and then halves
// it. In "strongest applies", 0.25 holds for two frames of 0.0125 s while 0.5 uses up 50 ms of its
// 100 ms, which leaves one frame at 0.025 s. In "stop without freezing", -1 is clamped to 0, so
// the second frame has 10 ms stopped and 40 ms in full, 0.04 s, and isFrozen() stays false
// throughout.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlowMotion,
    testing::Values(SlowCase{"none", {}, {0.05f, 0.5f}, {0.05f, 1.0f / 15}},     // capped at 1/15 s
                    SlowCase{"tiny frame", {}, {0.001f, 0.0005f}, {0.0f, 0.0f}}, // 1 ms or less is dropped
                    SlowCase{"half for 0.12 s",
                             {{0.5f, 0.12f}},
                             {0.05f, 0.05f, 0.05f, 0.05f},                   // the third frame is split:
                             {0.025f, 0.025f, 0.02f * 0.5f + 0.03f, 0.05f}}, // 20 ms slowed, 30 ms in full
                    SlowCase{"strongest applies",
                             {{0.5f, 0.1f}, {0.25f, 0.1f}},
                             {0.05f, 0.05f, 0.05f, 0.05f},
                             // 0.5 runs down at 0.25/0.5 while 0.25 holds, then takes over for its last 50 ms
                             {0.0125f, 0.0125f, 0.025f, 0.05f}},
                    SlowCase{"untimed", {{0.5f, -1.0f}}, {0.05f, 0.5f}, {0.025f, 0.5f / 15}},
                    SlowCase{"duration under 1 ms is untimed", {{0.5f, 0.0005f}}, {0.05f, 0.05f}, {0.025f, 0.025f}},
                    SlowCase{"negative duration is untimed", {{0.5f, -0.5f}}, {0.05f}, {0.025f}},
                    SlowCase{"multiplier clamped", {{2.0f, 0.05f}}, {0.05f}, {0.05f}},
                    SlowCase{"stop without freezing", {{-1.0f, 0.06f}}, {0.05f, 0.05f}, {0.0f, 0.04f}}));

TEST_F(ClockTest, FreezeHoldsGameTimeAndTellsListeners)
{
    struct Listener final : ClListener<bool>
    {
        std::vector<bool> mHeard;
        void notify(const bool& frozen) override { mHeard.push_back(frozen); }
    } listener;
    ClClock::addFreezeListener(listener);

    const ClClock::RequestId first = ClClock::addFreezeRequest();
    const ClClock::RequestId second = ClClock::addFreezeRequest();
    EXPECT_NE(first, second);
    frame(0.05);
    EXPECT_TRUE(ClClock::isFrozen());
    EXPECT_EQ(ClClock::getDeltaSec(), 0.0f);
    // A freeze holds game time alone; mission and physical time run on.
    EXPECT_NEAR(ClClock::getMissionDeltaSec(), 0.05f, scTolerance);
    EXPECT_NEAR(ClClock::getPhysicalDeltaSec(), 0.05f, scTolerance);

    ClClock::removeFreezeRequest(first);
    ClClock::removeFreezeRequest(first + 100); // not held: nothing changes
    frame(0.05);
    // Still frozen, because the second request is held: the freeze ends with the last one.
    EXPECT_TRUE(ClClock::isFrozen());
    ClClock::removeFreezeRequest(second);
    frame(0.05);
    EXPECT_FALSE(ClClock::isFrozen());
    EXPECT_NEAR(ClClock::getDeltaSec(), 0.05f, scTolerance);
    // Two requests over three frames give two calls, so listeners hear changes of state, not
    // requests or frames.
    EXPECT_EQ(listener.mHeard, (std::vector<bool>{true, false}));

    // The listener is a local, so it has to be taken off the clock before it goes out of scope.
    ClClock::removeFreezeListener(listener);
}

TEST_F(ClockTest, FreezeStopsTimedRequestsFromRunningDown)
{
    ClClock::addSlowRequest(0.5f, 0.1f);
    const ClClock::RequestId freeze = ClClock::addFreezeRequest();
    // These two frames add up to the request's full 0.1 s. Had it run down during the freeze, the
    // third frame would pass at 0.05 s instead of 0.025 s.
    frame(0.05);
    frame(0.05);
    ClClock::removeFreezeRequest(freeze);
    frame(0.05);
    EXPECT_NEAR(ClClock::getDeltaSec(), 0.025f, scTolerance);
}

TEST_F(ClockTest, TablesRefuseWhenFull)
{
    for (int i = 0; i < ClClock::scSlowRequestCount; ++i)
    {
        // A multiplier of 1 slows nothing but still takes a slot.
        ASSERT_NE(ClClock::addSlowRequest(1.0f), ClClock::NO_REQUEST);
    }
    EXPECT_EQ(ClClock::addSlowRequest(0.1f), ClClock::NO_REQUEST);
    for (int i = 0; i < ClClock::scFreezeRequestCount; ++i)
    {
        ASSERT_NE(ClClock::addFreezeRequest(), ClClock::NO_REQUEST);
    }
    EXPECT_EQ(ClClock::addFreezeRequest(), ClClock::NO_REQUEST);
}

TEST_F(ClockTest, RemovingSlowRequests)
{
    const ClClock::RequestId quarter = ClClock::addSlowRequest(0.25f);
    ClClock::addSlowRequest(0.5f);
    // NO_REQUEST and an id that is not held are both ignored, so the quarter speed still applies:
    // 0.05 * 0.25 = 0.0125.
    ClClock::removeSlowRequest(ClClock::NO_REQUEST);
    ClClock::removeSlowRequest(quarter + 100);
    frame(0.05);
    EXPECT_NEAR(ClClock::getDeltaSec(), 0.0125f, scTolerance);
    // With the stronger request gone, the 0.5 that was held all along takes over.
    ClClock::removeSlowRequest(quarter);
    frame(0.05);
    EXPECT_NEAR(ClClock::getDeltaSec(), 0.025f, scTolerance);
    ClClock::clearSlowRequests();
    frame(0.05);
    EXPECT_NEAR(ClClock::getDeltaSec(), 0.05f, scTolerance);
}

TEST_F(ClockTest, LongStallCountsOnlyInPhysicalTime)
{
    // 20 s is past the point where ticks * 8 no longer fits 32 bits.
    frame(20.0);
    EXPECT_NEAR(ClClock::getPhysicalAbsoluteSec(), 20.0f, scTolerance);
    EXPECT_EQ(ClClock::getPhysicalDeltaSec(), 0.0f); // measured again at once: no time has passed
    EXPECT_EQ(ClClock::getMissionDeltaSec(), 0.0f);

    // A negative threshold turns the second measurement off, so the stall shows in full as the
    // physical delta and the cap alone limits mission time.
    ClClock::setRetickThreshold(-1.0f);
    frame(20.0);
    EXPECT_NEAR(ClClock::getPhysicalDeltaSec(), 20.0f, scTolerance);
    EXPECT_NEAR(ClClock::getMissionDeltaSec(), 1.0f / 15, scTolerance);
}

TEST_F(ClockTest, CounterWrapStillMeasures)
{
    OSHostSetTime(0xFFFFFFFFll - 1000);
    // Initialized again so that measuring starts 1000 ticks short of the 32-bit limit, which the
    // next frame crosses.
    ClClock::initialize();
    frame(0.05);
    EXPECT_NEAR(ClClock::getPhysicalDeltaSec(), 0.05f, scTolerance);
}

TEST_F(ClockTest, TotalsAndMilliseconds)
{
    ClClock::addSlowRequest(0.5f);
    frame(0.05);
    frame(0.05);
    EXPECT_NEAR(ClClock::getAbsoluteSec(), 0.05f, scTolerance);
    EXPECT_NEAR(ClClock::getMissionAbsoluteSec(), 0.1f, scTolerance);
    // The tolerance is wider because the value is 1000 times larger than in seconds.
    EXPECT_NEAR(ClClock::getAbsoluteMilli(), 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ClClock::getMissionDeltaMilli(), 1000.0f * ClClock::getMissionDeltaSec());
    EXPECT_FLOAT_EQ(ClClock::getDeltaMilli(), 1000.0f * ClClock::getDeltaSec());
    EXPECT_FLOAT_EQ(ClClock::getPhysicalDeltaMilli(), 1000.0f * ClClock::getPhysicalDeltaSec());

    // Unlike a freeze request, this stops mission time as well; physical time still runs.
    ClClock::setDevFrozen(true);
    frame(0.05);
    EXPECT_EQ(ClClock::getMissionDeltaSec(), 0.0f);
    EXPECT_EQ(ClClock::getDeltaSec(), 0.0f);
    EXPECT_NEAR(ClClock::getPhysicalDeltaSec(), 0.05f, scTolerance);

    // Clears the developer freeze, the totals and the untimed 0.5 request together.
    ClClock::reset();
    EXPECT_FALSE(ClClock::isDevFrozen());
    EXPECT_EQ(ClClock::getAbsoluteSec(), 0.0f);
    frame(0.05);
    EXPECT_NEAR(ClClock::getDeltaSec(), 0.05f, scTolerance); // the request went with the reset
}
