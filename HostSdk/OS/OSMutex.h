#pragma once
#include "HostSdk/OS/OSHostObject.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// A recursive mutex: its owner may lock it again and must unlock as often.
// OSInitMutex constructs it in place, so it may sit in raw console memory.
struct OSMutex
{
    OSMutex()
    {
        mLock.construct();
        mFree.construct();
    }

    OSHostObject<std::mutex> mLock;
    OSHostObject<std::condition_variable> mFree;
    std::thread::id mOwner;
    int32_t mCount = 0;
};

void OSInitMutex(OSMutex* mutex);
void OSLockMutex(OSMutex* mutex);
// Only the owner unlocks; an unlock by another thread is ignored.
void OSUnlockMutex(OSMutex* mutex);
bool OSTryLockMutex(OSMutex* mutex);

// Host side of condition waits: gives the mutex up entirely and takes it back
// with the same lock count. Returns the count given up (0 when not the owner).
int32_t OSHostReleaseMutex(OSMutex* mutex);
void OSHostReacquireMutex(OSMutex* mutex, int32_t count);
