#pragma once
#include <cstdint>

// The console's time base: a 64-bit counter at the timer clock (the bus clock
// divided by 4, 60.75 MHz), taken from the host's steady clock. OSGetTick is its
// low 32 bits and wraps after about 70 s.
//
// Host test mode: with manual time on, the counter stands still and moves only
// when told (OSHostAdvanceTicks, OSHostSetTime, OSSleepTicks), so runs repeat.

typedef int64_t OSTime;
typedef uint32_t OSTick;

constexpr uint32_t OS_BUS_CLOCK = 243000000u;
constexpr uint32_t OS_TIMER_CLOCK = OS_BUS_CLOCK / 4u;

OSTime OSGetTime();
OSTick OSGetTick();

constexpr OSTime OSSecondsToTicks(int64_t seconds)
{
    return seconds * OS_TIMER_CLOCK;
}
constexpr OSTime OSMillisecondsToTicks(int64_t milliseconds)
{
    return milliseconds * (OS_TIMER_CLOCK / 1000);
}
constexpr OSTime OSMicrosecondsToTicks(int64_t microseconds)
{
    return microseconds * (OS_TIMER_CLOCK / 125000) / 8;
}
constexpr OSTime OSNanosecondsToTicks(int64_t nanoseconds)
{
    return nanoseconds * (OS_TIMER_CLOCK / 125000) / 8000;
}
constexpr int64_t OSTicksToSeconds(OSTime ticks)
{
    return ticks / OS_TIMER_CLOCK;
}
constexpr int64_t OSTicksToMilliseconds(OSTime ticks)
{
    return ticks / (OS_TIMER_CLOCK / 1000);
}
constexpr int64_t OSTicksToMicroseconds(OSTime ticks)
{
    return ticks * 8 / (OS_TIMER_CLOCK / 125000);
}
constexpr int64_t OSTicksToNanoseconds(OSTime ticks)
{
    return ticks * 8000 / (OS_TIMER_CLOCK / 125000);
}

// Host settings and test hooks. Turning manual time on freezes the counter where
// it is; turning it off lets it run on from there, without a jump.
void OSHostSetManualTime(bool manual);
bool OSHostIsManualTime();
// Manual time only (ignored otherwise): moves the counter on, or sets it.
void OSHostAdvanceTicks(OSTime ticks);
void OSHostSetTime(OSTime time);

// A moment of the time base as the calendar shows it (local time), fields as
// the console gives them: months and week days count from 0.
struct OSCalendarTime
{
    int sec;
    int min;
    int hour;
    int mday;
    int mon;
    int year;
    int wday;
    int yday;
    int msec;
    int usec;
};
void OSTicksToCalendarTime(OSTime ticks, OSCalendarTime* result);
// Host: the calendar time, in seconds from 2000-01-01 00:00, at time base 0.
// Unset, it is taken from the host's local clock on first use.
void OSHostSetCalendarOrigin(int64_t secondsSince2000);
