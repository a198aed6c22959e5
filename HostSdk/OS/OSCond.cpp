/*
 * Pairs a flag with a host condition variable, so that a wait ends on the flag and a wake-up
 * without it goes back to sleep. The caller's mutex is given up before the wait and retaken only
 * after the condition's own lock is dropped, so waiting for that mutex does not block a signaller.
 */
#include "HostSdk/OS/OSCond.h"

#include <chrono>
#include <new>
#include <type_traits>

void OSInitCond(OSCond* cond)
{
    new (cond) OSCond();
}

void OSWaitCond(OSCond* cond, OSMutex* mutex)
{
    const int32_t held = mutex ? OSHostReleaseMutex(mutex) : 0;
    {
        std::unique_lock<std::mutex> lock(cond->mLock.get());
        cond->mSignal.get().wait(lock, [cond] { return cond->mSignalled; });
        cond->mSignalled = false;
    }
    if (mutex)
    {
        OSHostReacquireMutex(mutex, held);
    }
}

void OSSignalCond(OSCond* cond)
{
    {
        std::lock_guard<std::mutex> lock(cond->mLock.get());
        // Set under the lock, so a waiter cannot miss it between testing the flag and going to
        // sleep.
        cond->mSignalled = true;
    }
    cond->mSignal.get().notify_all();
}

bool OSHostWaitCondFor(OSCond* cond, OSMutex* mutex, uint32_t milliseconds)
{
    const int32_t held = mutex ? OSHostReleaseMutex(mutex) : 0;
    bool signalled;
    {
        std::unique_lock<std::mutex> lock(cond->mLock.get());
        signalled = cond->mSignal.get().wait_for(lock, std::chrono::milliseconds(milliseconds),
                                                 [cond] { return cond->mSignalled; });
        cond->mSignalled = false;
    }
    if (mutex)
    {
        OSHostReacquireMutex(mutex, held);
    }
    return signalled;
}

static_assert(std::is_trivially_destructible_v<OSCond>);
