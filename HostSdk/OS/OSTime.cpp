#include "HostSdk/OS/OSTime.h"

#include <atomic>
#include <chrono>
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

OSTimeData& timeData()
{
    static OSTimeData sData;
    return sData;
}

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
    return static_cast<OSTick>(static_cast<uint64_t>(OSGetTime()));
}

void OSHostSetManualTime(bool manual)
{
    OSTimeData& data = timeData();
    std::lock_guard<std::mutex> lock(data.mLock);
    if (manual == data.mManual.load())
    {
        return;
    }
    if (manual)
    {
        data.mManualTime.store(steadyTicks() + data.mOffset.load());
        data.mManual.store(true, std::memory_order_release);
    }
    else
    {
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
