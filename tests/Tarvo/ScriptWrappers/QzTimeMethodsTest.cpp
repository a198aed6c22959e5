/*
 * Tests the script natives for timers, delays and clock speed by running the service pool by hand
 * in fixed steps. The image has an owner object whose event handlers call a "Note" native with a
 * number, so the recorded notes tell which event arrived, and the tick in which they appear tells
 * when. Handles and times cross the harness as 32-bit words. Each test loads the image itself,
 * which leaves it room to add handlers first.
 */
#include <string>
#include <vector>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/ScriptWrappers/ClTimerEventService.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/NativeCallHarness.h"

namespace
{
using R = ScriptCode::Reg;

uint32_t f(float v)
{
    return NativeCallHarness::word(v);
}

// An owner object "owner" whose "Timer" and "Beat" handlers note 1 and 2, and
// whose native object exists once the image is bound.
class QzTimeMethodsTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // The pool has just scPool slots, few enough for a test to fill it with timers.
        ClServiceManager::initialize(scPool, ClServiceManager::scLargestServiceSize);
        ScriptImageBuilder& b = mHarness.mBuilder;
        b.addNative("Note");
        const int cls = b.addClass("Owner");
        mOwnerCls = cls;
        // The number pushed identifies the handler: 1 for the default timer event, 2 for the named
        // one.
        b.addHandler(cls, 0, "Timer", ScriptCode().pushInt(1).native("Note", 1).ret(1, 0));
        b.addHandler(cls, 0, "Beat", ScriptCode().pushInt(2).native("Note", 1).ret(1, 0));
        mOwner = b.addObject(cls, "owner");
        b.addString("Beat");
        // A static copy, since bind has no fixture to read mOwner from.
        sOwnerRef = mOwner;
        // The global that sauStopTimer gets by reference; it reads the handle there and clears it.
        mVariable = b.addGlobals(1);
        mHarness.declare("sauSetTimer", 2, 1);
        mHarness.declare("sauGetTimerTimeElapsed", 1, 1);
        mHarness.declare("sauSetTimerWithEvent", 3, 1);
        mHarness.declare("sauStopTimer", 1, 0);
        mHarness.declare("sauDelay", 1, 0, true);
        mHarness.declare("sauSetClockSpeed", 1, 0);
    }
    void TearDown() override
    {
        // Slow requests belong to the clock, not the fixture, so they would carry over into the
        // next test.
        ClClock::clearSlowRequests();
        ScriptTest::TearDown();
    }

    static void bind()
    {
        QzRegTimeMethods();
        ClScript::regNativeFunc("Note", &note);
        ClScript::initializeObject(header(sOwnerRef), QzMakeScriptObject());
    }

    // Runs the service pool for `seconds` in steps of `step`, noting at which
    // elapsed times the notes arrive.
    std::vector<float> tickFor(float seconds, float step = 0.5f)
    {
        std::vector<float> at;
        float t = 0.0f;
        // The small margin keeps rounding in the summed steps from adding one more tick at the
        // end.
        while (t < seconds - 1e-4f)
        {
            const size_t before = sNotes.size();
            ClServiceManager::tick(step);
            t += step;
            // A step counts once however many notes it brought. The time recorded is that of the
            // end of the step, as t has already moved on.
            if (sNotes.size() != before)
            {
                at.push_back(t);
            }
        }
        return at;
    }

    // The result is the bit pattern of a float, which is why the tests compare it with f(...).
    uint32_t timerElapsed(uint32_t handle) { return mHarness.invoke("sauGetTimerTimeElapsed", {handle}).at(0); }

    static constexpr int scPool = 4;
    static inline int sOwnerRef = 0;
    NativeCallHarness mHarness{&bind};
    int mOwner = 0;
    int mOwnerCls = 0;
    int mVariable = 0;
};

TEST_F(QzTimeMethodsTest, ATimerFiresEveryPeriodOfGameTimeUntilStopped)
{
    ASSERT_TRUE(mHarness.load());
    const uint32_t handle = mHarness.invoke("sauSetTimer", {static_cast<uint32_t>(mOwner), f(2.0f)}).at(0);
    ASSERT_NE(handle, 0u);
    // With a period of 2 and steps of 0.5, the timer fires in the 4th, 8th and 12th tick.
    EXPECT_EQ(tickFor(6.0f), std::vector<float>({2.0f, 4.0f, 6.0f}));
    EXPECT_EQ(sNotes, std::vector<int>({1, 1, 1}));
    // The elapsed time falls back to 0 at each firing.
    EXPECT_EQ(timerElapsed(handle), f(0.0f));
    tickFor(0.5f);
    EXPECT_EQ(timerElapsed(handle), f(0.5f));

    // Stopping clears the variable; the timer fires no more.
    QzWriteBE32(ClScript::refToPtr(mVariable), handle);
    mHarness.invoke("sauStopTimer", {static_cast<uint32_t>(mVariable)});
    EXPECT_EQ(QzReadBE32(ClScript::refToPtr(mVariable)), 0u);
    // Drops the three notes from before, so that only a firing after the stop could fill the list.
    sNotes.clear();
    tickFor(4.0f);
    EXPECT_TRUE(sNotes.empty());
    // The retired handle is stale: stopping it again only clears the variable.
    EXPECT_EQ(timerElapsed(handle), f(-1.0f));
    QzWriteBE32(ClScript::refToPtr(mVariable), handle);
    mHarness.invoke("sauStopTimer", {static_cast<uint32_t>(mVariable)});
    EXPECT_EQ(QzReadBE32(ClScript::refToPtr(mVariable)), 0u);
}

// A handler may stop the very timer whose event it answers: it fires no more.
TEST_F(QzTimeMethodsTest, ATimerStoppedByItsOwnEventFiresNoMore)
{
    ScriptImageBuilder& b = mHarness.mBuilder;
    b.addString("Once");
    b.addNative("sauStopTimer");
    // Notes 3, then passes the variable's reference to sauStopTimer from inside the timer's own
    // event.
    b.addHandler(mOwnerCls, 0, "Once",
                 ScriptCode()
                     .pushInt(3)
                     .native("Note", 1)
                     .pushRef(R::BASE, int16_t(mVariable))
                     .native("sauStopTimer", 1)
                     .ret(1, 0));
    ASSERT_TRUE(mHarness.load());
    const uint32_t handle =
        mHarness.invoke("sauSetTimerWithEvent", {static_cast<uint32_t>(mOwner), f(1.0f), QzMakeSymbol("Once")}).at(0);
    ASSERT_NE(handle, 0u);
    // Must be in place before the first tick, because the handler finds its timer through this
    // variable.
    QzWriteBE32(ClScript::refToPtr(mVariable), handle);
    // Four periods pass but only the first one fires.
    EXPECT_EQ(tickFor(4.0f), std::vector<float>({1.0f}));
    EXPECT_EQ(sNotes, std::vector<int>({3}));
    EXPECT_EQ(QzReadBE32(ClScript::refToPtr(mVariable)), 0u);
}

TEST_F(QzTimeMethodsTest, StoppingIgnoresZeroAndForeignHandles)
{
    ASSERT_TRUE(mHarness.load());
    const uint32_t handle = mHarness.invoke("sauSetTimer", {static_cast<uint32_t>(mOwner), f(1.0f)}).at(0);
    ASSERT_NE(handle, 0u);
    // A word inside the timer's slot, and an address outside the pool.
    for (uint32_t foreign : {0u, handle + 4u, static_cast<uint32_t>(QzToAddress(header(mOwner)))})
    {
        QzWriteBE32(ClScript::refToPtr(mVariable), foreign);
        mHarness.invoke("sauStopTimer", {static_cast<uint32_t>(mVariable)});
        EXPECT_EQ(QzReadBE32(ClScript::refToPtr(mVariable)), 0u);
    }
    // A null reference does nothing.
    mHarness.invoke("sauStopTimer", {0u});
    tickFor(1.0f);
    EXPECT_EQ(sNotes, std::vector<int>({1}));
}

TEST_F(QzTimeMethodsTest, ADelayResumesItsCallerAfterItsTime)
{
    ASSERT_TRUE(mHarness.load());
    mHarness.invoke("sauDelay", {f(2.0f)});
    // The caller has no native object: nothing could resume it, so it runs on.
    EXPECT_FALSE(header(mHarness.caller())->isWaiting());
    ClScript::initializeObject(header(mHarness.caller()), QzMakeScriptObject());
    mHarness.invoke("sauDelay", {f(2.0f)});
    EXPECT_TRUE(header(mHarness.caller())->isWaiting());
    // 1.5 of the 2 seconds are over, so the caller still waits; the next 0.5 completes the delay.
    ClServiceManager::tick(1.5f);
    EXPECT_TRUE(header(mHarness.caller())->isWaiting());
    ClServiceManager::tick(0.5f);
    EXPECT_FALSE(header(mHarness.caller())->isWaiting());
    EXPECT_EQ(logCount("Resume of"), 0);
}

TEST_F(QzTimeMethodsTest, TimersForNullOwnersOrAFullPoolAreNotMade)
{
    ASSERT_TRUE(mHarness.load());
    // The refused call must not use up a slot, or the last of the scPool timers below could not be
    // made.
    EXPECT_EQ(mHarness.invoke("sauSetTimer", {0u, f(1.0f)}).at(0), 0u);
    for (int i = 0; i < scPool; ++i)
    {
        EXPECT_NE(mHarness.invoke("sauSetTimer", {static_cast<uint32_t>(mOwner), f(1.0f)}).at(0), 0u);
    }
    EXPECT_EQ(mHarness.invoke("sauSetTimer", {static_cast<uint32_t>(mOwner), f(1.0f)}).at(0), 0u);
    // A handle that names no live timer answers -1.
    EXPECT_EQ(timerElapsed(0u), f(-1.0f));
    EXPECT_EQ(timerElapsed(12345u), f(-1.0f));
}

TEST_F(QzTimeMethodsTest, ANamedTimerSendsItsEvent)
{
    ASSERT_TRUE(mHarness.load());
    ASSERT_NE(
        mHarness.invoke("sauSetTimerWithEvent", {static_cast<uint32_t>(mOwner), f(1.0f), QzMakeSymbol("Beat")}).at(0),
        0u);
    // A period of 1 over 2 seconds gives two firings, and both note 2, so the named event went out
    // in place of the default one.
    tickFor(2.0f);
    EXPECT_EQ(sNotes, std::vector<int>({2, 2}));
}

TEST_F(QzTimeMethodsTest, TwoClockSpeedsLeaveOneRequest)
{
    ASSERT_TRUE(mHarness.load());
    mHarness.invoke("sauSetClockSpeed", {f(0.5f)});
    // The second speed has to take the place of the first request instead of adding another.
    mHarness.invoke("sauSetClockSpeed", {f(0.25f)});
    // The clock has room for all but the one request the family holds.
    for (int i = 1; i < ClClock::scSlowRequestCount; ++i)
    {
        EXPECT_NE(ClClock::addSlowRequest(1.0f), ClClock::NO_REQUEST) << i;
    }
    EXPECT_EQ(ClClock::addSlowRequest(1.0f), ClClock::NO_REQUEST);
}
} // namespace
