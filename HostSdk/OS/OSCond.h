#pragma once
#include "HostSdk/OS/OSHostObject.h"
#include "HostSdk/OS/OSMutex.h"

#include <condition_variable>
#include <mutex>

// A condition with a remembered signal: a signal sent while nobody waits is kept
// and ends the next wait at once; each wait consumes it. The console could rely
// on thread priorities for a waiter to be there in time; host threads cannot.
// OSInitCond constructs it in place, so it may sit in raw console memory.
struct OSCond
{
    OSCond()
    {
        mLock.construct();
        mSignal.construct();
    }

    OSHostObject<std::mutex> mLock;
    OSHostObject<std::condition_variable> mSignal;
    bool mSignalled = false;
};

void OSInitCond(OSCond* cond);
// Gives up `mutex` (when the caller holds it) while it waits, and takes it back
// before returning.
void OSWaitCond(OSCond* cond, OSMutex* mutex);
void OSSignalCond(OSCond* cond);

// Host test hook: as OSWaitCond but for at most `milliseconds`; true when signalled.
bool OSHostWaitCondFor(OSCond* cond, OSMutex* mutex, uint32_t milliseconds);
