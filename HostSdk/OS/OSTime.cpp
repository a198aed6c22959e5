/*
 * Derives the time base from the host's steady clock plus an offset, or from a stored counter
 * while manual time is on, and turns ticks into calendar fields. Mode switches carry the current
 * value across between the two sources. The calendar part adds a separately locked origin, in
 * seconds from 2000, to the ticks and splits the sum into date and time.
 */
#include "HostSdk/OS/OSTime.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>

namespace
{
struct OSTimeData
{
    std::mutex mLock; // guards switching modes and the offset
    std::atomic<bool> mManual{false};
    std::atomic<OSTime> mManualTime{0};
    std::atomic<OSTime> mOffset{0}; // added to the steady clock's ticks
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};

// Built on first use, so static initializers elsewhere can already ask for the time; mStart is
// taken at that moment, and the steady count runs from there.
OSTimeData& timeData()
{
    static OSTimeData sData;
    return sData;
}

// For 10000 ns the whole part gives 2 * 243 = 486 and the remaining 2000 ns give 121, together 607
// ticks.
OSTime steadyTicks()
{
    const auto elapsed = std::chrono::steady_clock::now() - timeData().mStart;
    const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
    // 60.75 MHz = 243 ticks per 4000 ns; split so the product never overflows.
    return (ns / 4000) * 243 + (ns % 4000) * 243 / 4000;
}
} // namespace

OSTime OSGetTime()
{
    OSTimeData& data = timeData();
    if (data.mManual.load(std::memory_order_acquire))
    {
        return data.mManualTime.load(std::memory_order_acquire);
    }
    return steadyTicks() + data.mOffset.load(std::memory_order_acquire);
}

OSTick OSGetTick()
{
    // Keeps the low 32 bits: a time of 4294967301 gives 5.
    return static_cast<OSTick>(static_cast<uint64_t>(OSGetTime()));
}

void OSHostSetManualTime(bool manual)
{
    OSTimeData& data = timeData();
    std::lock_guard<std::mutex> lock(data.mLock);
    // Repeating the current mode must change nothing: a second switch to manual would overwrite a
    // time set by hand.
    if (manual == data.mManual.load())
    {
        return;
    }
    if (manual)
    {
        data.mManualTime.store(steadyTicks() + data.mOffset.load());
        // Stored after the frozen time, with release order, so a reader that sees manual mode also
        // sees that time.
        data.mManual.store(true, std::memory_order_release);
    }
    else
    {
        // With manual time at 1000 and the steady clock at 5000 the offset becomes -4000, and the
        // counter runs on from 1000.
        data.mOffset.store(data.mManualTime.load() - steadyTicks());
        data.mManual.store(false, std::memory_order_release);
    }
}

bool OSHostIsManualTime()
{
    return timeData().mManual.load();
}

void OSHostAdvanceTicks(OSTime ticks)
{
    OSTimeData& data = timeData();
    // Negative steps are dropped here; only OSHostSetTime can move the manual counter back.
    if (data.mManual.load() && ticks > 0)
    {
        data.mManualTime.fetch_add(ticks, std::memory_order_acq_rel);
    }
}

void OSHostSetTime(OSTime time)
{
    OSTimeData& data = timeData();
    if (data.mManual.load())
    {
        data.mManualTime.store(time, std::memory_order_release);
    }
}

namespace
{
// Unix time at 2000-01-01 00:00 UTC: 10957 days of 86400 seconds.
constexpr int64_t scUnix2000 = 946684800;

struct OSCalendarOrigin
{
    std::mutex mLock;
    bool mSet = false;
    int64_t mSeconds = 0;
};
OSCalendarOrigin& calendarOrigin()
{
    static OSCalendarOrigin sOrigin;
    return sOrigin;
}

int64_t originSeconds()
{
    OSCalendarOrigin& origin = calendarOrigin();
    std::lock_guard<std::mutex> lock(origin.mLock);
    if (!origin.mSet)
    {
        const std::time_t now = std::time(nullptr);
        std::tm local = {};
        localtime_r(&now, &local);
        // Subtracts the time base already elapsed, so the origin belongs to tick 0: a local clock
        // 1000000 s past 2000 at time base 40 s gives 999960. The value is then kept, and later
        // host clock changes do not shift the calendar.
        origin.mSeconds = int64_t(now) + local.tm_gmtoff - scUnix2000 - OSTicksToSeconds(OSGetTime());
        origin.mSet = true;
    }
    return origin.mSeconds;
}
} // namespace

void OSHostSetCalendarOrigin(int64_t secondsSince2000)
{
    OSCalendarOrigin& origin = calendarOrigin();
    std::lock_guard<std::mutex> lock(origin.mLock);
    origin.mSeconds = secondsSince2000;
    origin.mSet = true;
}

void OSTicksToCalendarTime(OSTime ticks, OSCalendarTime* result)
{
    const int64_t microseconds = OSTicksToMicroseconds(ticks);
    int64_t seconds = originSeconds() + microseconds / 1000000;
    int64_t rest = microseconds % 1000000;
    // Division rounds toward zero, so times before the origin need a borrow: -1500000 us splits
    // into -1 s and -500000 us, corrected to -2 s and 500000 us. The day split below does the
    // same.
    if (rest < 0)
    {
        rest += 1000000;
        --seconds;
    }
    int64_t days = seconds / 86400;
    int64_t daySeconds = seconds % 86400;
    if (daySeconds < 0)
    {
        daySeconds += 86400;
        --days;
    }
    result->hour = int(daySeconds / 3600);
    result->min = int(daySeconds / 60 % 60);
    result->sec = int(daySeconds % 60);
    result->msec = int(rest / 1000);
    result->usec = int(rest % 1000);
    // 2000-01-01 was a Saturday.
    result->wday = int(((days + 6) % 7 + 7) % 7);
    // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
    const int64_t z = days + 10957 + 719468;
    // Years are counted from March here, which puts the leap day last; January and February get
    // their year back through the month <= 2 term. Day 0 gives z 730425, era 4, doe 146037, yoe
    // 399, doy 306 and mp 10, hence 2000-01-01.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    result->year = int(year);
    result->mon = int(month - 1);
    result->mday = int(day);
    static const int scDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Counts from 0: 1 March 2000 gives 59 + 1 - 1 + 1 = 60.
    result->yday = scDaysBefore[month - 1] + int(day) - 1 + (leap && month > 2 ? 1 : 0);
}
