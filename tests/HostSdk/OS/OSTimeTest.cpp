/*
 * Checks tick conversions and the switch between manual and running time. The clock is shared by
 * the whole process, so the tests that freeze it do so through a scoped guard, which sets it
 * running again on leaving the scope.
 */
#include <gtest/gtest.h>

#include "HostSdk/OS/OSThread.h"
#include "HostSdk/OS/OSTime.h"

namespace
{
struct ManualTime
{
    ManualTime() { OSHostSetManualTime(true); }
    ~ManualTime() { OSHostSetManualTime(false); }
};
} // namespace

TEST(OSTime, ConversionsAtTheTimerClock)
{
    static_assert(OS_TIMER_CLOCK == 60750000u);
    struct Case
    {
        OSTime ticks;
        int64_t seconds, milliseconds, microseconds;
    };
    // 486 ticks are 8 microseconds, as 60.75 ticks make one. The last row is 218700000000 ticks,
    // beyond 32 bits.
    const Case cases[] = {
        {0, 0, 0, 0},
        {60750000, 1, 1000, 1000000},
        {60750, 0, 1, 1000},
        {486, 0, 0, 8},
        {OSSecondsToTicks(3600), 3600, 3600000, 3600000000},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(OSTicksToSeconds(c.ticks), c.seconds) << c.ticks;
        EXPECT_EQ(OSTicksToMilliseconds(c.ticks), c.milliseconds) << c.ticks;
        EXPECT_EQ(OSTicksToMicroseconds(c.ticks), c.microseconds) << c.ticks;
    }
    EXPECT_EQ(OSMillisecondsToTicks(10), 607500);
    EXPECT_EQ(OSMicrosecondsToTicks(8), 486);
}

TEST(OSTime, ManualTimeMovesOnlyWhenTold)
{
    ManualTime manual;
    const OSTime start = OSGetTime();
    EXPECT_EQ(OSGetTime(), start);
    OSHostAdvanceTicks(1000);
    EXPECT_EQ(OSGetTime(), start + 1000);
    // A sleep in manual time moves the clock by its own length, here 607500 ticks.
    OSSleepTicks(OSMillisecondsToTicks(10));
    EXPECT_EQ(OSGetTime(), start + 1000 + 607500);

    // The tick counter is the low 32 bits and wraps.
    OSHostSetTime(0xFFFFFFF0ll);
    EXPECT_EQ(OSGetTick(), 0xFFFFFFF0u);
    // 0xFFFFFFF0 + 0x20 is 0x100000010, so the tick counter shows 0x10 while the full time keeps
    // the carry.
    OSHostAdvanceTicks(0x20);
    EXPECT_EQ(OSGetTick(), 0x10u);
    EXPECT_EQ(OSGetTime(), 0x100000010ll);
}

TEST(OSTime, LeavingManualTimeRunsOnWithoutAJump)
{
    OSTime frozen;
    {
        ManualTime manual;
        OSHostSetTime(OSSecondsToTicks(1000));
        frozen = OSGetTime();
    }
    const OSTime after = OSGetTime();
    EXPECT_GE(after, frozen);
    // The bound leaves room for a slow host.
    EXPECT_LT(after - frozen, OSSecondsToTicks(5));
    EXPECT_GE(OSGetTime(), after);
}
