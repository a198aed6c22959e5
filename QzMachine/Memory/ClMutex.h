/*
 * Construction initializes the mutex, so lock and unlock need no separate setup.
 */
#pragma once
#include "HostSdk/OS/OSMutex.h"

// One operating-system mutex.
class ClMutex
{
public:
    ClMutex() { OSInitMutex(&mMutex); }

    void lock() { OSLockMutex(&mMutex); }
    void unlock() { OSUnlockMutex(&mMutex); }

private:
    OSMutex mMutex;
};
