#pragma once
#include "HostSdk/OS/OSTime.h"

#include <cstdint>

// Threads over host threads. A thread is created suspended and starts running
// when resumed. Priorities run from 0 (most urgent) to 31 and are kept for the
// callers that derive one priority from another; host threads are not scheduled
// by them, so every wait between threads is on a remembered condition.
//
// OSThread holds only plain fields and may sit in raw console memory; its host
// thread lives in the host heap from creation until the join.

typedef void* (*OSThreadFunc)(void* arg);

struct OSHostThread;

struct OSThread
{
    OSHostThread* mpHost;
    int32_t mPriority;
};

constexpr int32_t OS_PRIORITY_MIN = 0;
constexpr int32_t OS_PRIORITY_MAX = 31;
// The priority of a thread that the OS did not create, such as the main thread.
constexpr int32_t OS_PRIORITY_DEFAULT = 16;

// `stack` and `stackSize` name the caller's stack block; a host thread runs on
// its own stack. False when the priority is out of range, the function is null,
// the host refuses a thread, or the test hook below asked for a failure.
bool OSCreateThread(OSThread* thread, OSThreadFunc func, void* arg, void* stack, uint32_t stackSize, int32_t priority);
// Starts a created thread; returns 1 when it was waiting to start, else 0.
int32_t OSResumeThread(OSThread* thread);
// Waits until the thread's function returns and releases its host thread; the
// OSThread may then be created again. False for a thread never created or never
// resumed, or for the calling thread itself.
bool OSJoinThread(OSThread* thread, void** result);
bool OSIsThreadTerminated(OSThread* thread);
void OSYieldThread();
OSThread* OSGetCurrentThread();
int32_t OSGetThreadPriority(const OSThread* thread);
bool OSSetThreadPriority(OSThread* thread, int32_t priority);
// Sleeps the calling thread. With manual time on, the time base is moved on by
// `ticks` instead, so sleeping loops finish without waiting.
void OSSleepTicks(OSTime ticks);

// Host test hook: the next OSCreateThread fails.
void OSHostFailNextThreadCreation();
