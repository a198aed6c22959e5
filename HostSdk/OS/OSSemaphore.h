#pragma once
#include "HostSdk/OS/OSHostObject.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

// A counting semaphore; used both as a lock (count 1) and as an event (count 0),
// so a signal sent before anyone waits is kept. OSInitSemaphore constructs it in
// place, so it may sit in raw console memory.
struct OSSemaphore
{
    OSSemaphore()
    {
        mLock.construct();
        mPosted.construct();
    }

    OSHostObject<std::mutex> mLock;
    OSHostObject<std::condition_variable> mPosted;
    int32_t mCount = 0;
};

void OSInitSemaphore(OSSemaphore* semaphore, int32_t count);
// Each returns the count before the call.
int32_t OSWaitSemaphore(OSSemaphore* semaphore);
int32_t OSTryWaitSemaphore(OSSemaphore* semaphore); // takes one only when the count is above 0
int32_t OSSignalSemaphore(OSSemaphore* semaphore);
int32_t OSGetSemaphoreCount(OSSemaphore* semaphore);

// Host test hook: waits at most `milliseconds`; true when one was taken.
bool OSHostWaitSemaphoreFor(OSSemaphore* semaphore, uint32_t milliseconds);
