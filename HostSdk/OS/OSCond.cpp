#include "HostSdk/OS/OSCond.h"

#include <chrono>
#include <new>

void OSInitCond(OSCond* cond)
{
    new (cond) OSCond();
}

void OSWaitCond(OSCond* cond, OSMutex* mutex)
{
    const int32_t held = mutex ? OSHostReleaseMutex(mutex) : 0;
    {
        std::unique_lock<std::mutex> lock(cond->mLock);
        cond->mSignal.wait(lock, [cond] { return cond->mSignalled; });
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
        std::lock_guard<std::mutex> lock(cond->mLock);
        cond->mSignalled = true;
    }
    cond->mSignal.notify_all();
}

bool OSHostWaitCondFor(OSCond* cond, OSMutex* mutex, uint32_t milliseconds)
{
    const int32_t held = mutex ? OSHostReleaseMutex(mutex) : 0;
    bool signalled;
    {
        std::unique_lock<std::mutex> lock(cond->mLock);
        signalled =
            cond->mSignal.wait_for(lock, std::chrono::milliseconds(milliseconds), [cond] { return cond->mSignalled; });
        cond->mSignalled = false;
    }
    if (mutex)
    {
        OSHostReacquireMutex(mutex, held);
    }
    return signalled;
}
