#pragma once
#include "HostSdk/OS/OSTime.h"

// Alarms. On the host they fire in the mixer's interrupt context, at the end of
// the mixer frame that reaches their time (frames of the audio library), so
// they follow console time as the sound does. Without a running mixer they do
// not fire.
struct OSContext;
struct OSAlarm;
typedef void (*OSAlarmHandler)(OSAlarm* alarm, OSContext* context);

struct OSAlarm
{
    OSAlarmHandler mpHandler = nullptr;
    OSTime mFire = 0;
    OSTime mPeriod = 0; // 0 for a one-shot alarm
    bool mbArmed = false;
};

void OSCreateAlarm(OSAlarm* alarm);
void OSSetAlarm(OSAlarm* alarm, OSTime ticks, OSAlarmHandler handler);
void OSSetPeriodicAlarm(OSAlarm* alarm, OSTime start, OSTime period, OSAlarmHandler handler);
void OSCancelAlarm(OSAlarm* alarm);

// Host: fires every armed alarm due at `now` (the caller is in interrupt
// context); a periodic one fires once for each period passed.
void OSHostFireAlarms(OSTime now);
// Host test hook: forgets every alarm.
void OSHostResetAlarms();
