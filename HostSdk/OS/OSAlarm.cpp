/*
 * Keeps a table of pointers to the callers' own alarms and runs the handlers of those that are
 * due. Setting an alarm enters it in the table, and OSHostFireAlarms walks the table with the time
 * it is given. The interrupt lock guards all of it; being recursive, it lets a handler set or
 * cancel alarms itself. An alarm must stay in memory while a slot points to it.
 */
#include "HostSdk/OS/OSAlarm.h"

#include "HostSdk/OS/OSInterrupt.h"

namespace
{
constexpr int scAlarms = 32;
OSAlarm* saAlarms[scAlarms] = {};

void arm(OSAlarm* alarm)
{
    // An alarm keeps the slot it has, so setting it twice cannot make it fire from two.
    for (OSAlarm*& slot : saAlarms)
    {
        if (slot == alarm)
        {
            return;
        }
    }
    for (OSAlarm*& slot : saAlarms)
    {
        if (!slot)
        {
            slot = alarm;
            return;
        }
    }
    // Full: the alarm stays disarmed (more alarms than the program ever sets).
    alarm->mbArmed = false;
}
} // namespace

void OSCreateAlarm(OSAlarm* alarm)
{
    OSCancelAlarm(alarm);
    *alarm = OSAlarm{};
}

void OSSetAlarm(OSAlarm* alarm, OSTime ticks, OSAlarmHandler handler)
{
    std::lock_guard<std::recursive_mutex> lock(OSHostInterruptLock());
    alarm->mpHandler = handler;
    alarm->mFire = OSGetTime() + ticks;
    alarm->mPeriod = 0;
    alarm->mbArmed = true;
    arm(alarm);
}

void OSSetPeriodicAlarm(OSAlarm* alarm, OSTime start, OSTime period, OSAlarmHandler handler)
{
    std::lock_guard<std::recursive_mutex> lock(OSHostInterruptLock());
    alarm->mpHandler = handler;
    alarm->mFire = start;
    // Zero would mark a one-shot alarm, and the firing loop needs each step to move mFire forward.
    alarm->mPeriod = period > 0 ? period : 1;
    alarm->mbArmed = true;
    arm(alarm);
}

void OSCancelAlarm(OSAlarm* alarm)
{
    std::lock_guard<std::recursive_mutex> lock(OSHostInterruptLock());
    alarm->mbArmed = false;
    for (OSAlarm*& slot : saAlarms)
    {
        if (slot == alarm)
        {
            slot = nullptr;
        }
    }
}

void OSHostFireAlarms(OSTime now)
{
    std::lock_guard<std::recursive_mutex> lock(OSHostInterruptLock());
    for (OSAlarm*& slot : saAlarms)
    {
        // A handler may cancel or re-arm any alarm: each step reads the slot again.
        while (slot && slot->mbArmed && slot->mFire <= now)
        {
            OSAlarm* alarm = slot;
            // The next time is set before the handler runs, so a handler's own change to the alarm
            // stands. With mFire 100, period 10 and now 125, it fires for 100, 110 and 120 and is
            // left at 130.
            if (alarm->mPeriod > 0)
            {
                alarm->mFire += alarm->mPeriod;
            }
            else
            {
                alarm->mbArmed = false;
                slot = nullptr;
            }
            if (alarm->mpHandler)
            {
                alarm->mpHandler(alarm, nullptr);
            }
        }
    }
}

void OSHostResetAlarms()
{
    std::lock_guard<std::recursive_mutex> lock(OSHostInterruptLock());
    for (OSAlarm*& slot : saAlarms)
    {
        if (slot)
        {
            slot->mbArmed = false;
        }
        slot = nullptr;
    }
}
