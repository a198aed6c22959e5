/*
 * Runs one routine on a created thread and steps it through a handshake of two semaphores: the
 * routine records what it sees, signals mStarted, then blocks on mGo until the test lets it
 * return. The test reads the records after waiting on mStarted, so they need no lock.
 */
#include <gtest/gtest.h>

#include "HostSdk/OS/OS.h"

#include <atomic>

namespace
{
struct Probe
{
    OSSemaphore mStarted;
    OSSemaphore mGo;
    OSThread* mpSeen = nullptr;
    int32_t mPriority = -1;
};

void* probeRoutine(void* arg)
{
    Probe* probe = static_cast<Probe*>(arg);
    probe->mpSeen = OSGetCurrentThread();
    probe->mPriority = OSGetThreadPriority(OSGetCurrentThread());
    OSSignalSemaphore(&probe->mStarted);
    // Keeps the thread alive while the test checks that it is not yet terminated.
    OSWaitSemaphore(&probe->mGo);
    return probe;
}

uint8_t sStack[4096];
} // namespace

TEST(OSThread, RunsOnlyOnceResumedAndJoinsWithItsResult)
{
    Probe probe;
    OSInitSemaphore(&probe.mStarted, 0);
    OSInitSemaphore(&probe.mGo, 0);
    OSThread thread = {};
    const int32_t priority = OSGetThreadPriority(OSGetCurrentThread()) - 1;
    ASSERT_TRUE(OSCreateThread(&thread, probeRoutine, &probe, sStack, sizeof(sStack), priority));

    // The thread is created suspended, so this short wait has to run out.
    EXPECT_FALSE(OSHostWaitSemaphoreFor(&probe.mStarted, 20));
    // Resume returns the suspend count from before the call: 1, then 0 once it runs.
    EXPECT_EQ(OSResumeThread(&thread), 1);
    EXPECT_EQ(OSResumeThread(&thread), 0);
    ASSERT_TRUE(OSHostWaitSemaphoreFor(&probe.mStarted, 5000));
    EXPECT_EQ(probe.mpSeen, &thread);
    EXPECT_EQ(probe.mPriority, OS_PRIORITY_DEFAULT - 1);
    EXPECT_FALSE(OSIsThreadTerminated(&thread));

    OSSignalSemaphore(&probe.mGo);
    void* result = nullptr;
    EXPECT_TRUE(OSJoinThread(&thread, &result));
    EXPECT_EQ(result, &probe);
    EXPECT_TRUE(OSIsThreadTerminated(&thread));
    EXPECT_FALSE(OSJoinThread(&thread, nullptr));
}

TEST(OSThread, CreationRefusals)
{
    Probe probe;
    OSThread thread = {};
    // Fails a creation whose arguments are valid; the three after it are refused for priority -1,
    // priority 32 and a null routine.
    OSHostFailNextThreadCreation();
    EXPECT_FALSE(OSCreateThread(&thread, probeRoutine, &probe, sStack, sizeof(sStack), 10));
    EXPECT_FALSE(OSCreateThread(&thread, probeRoutine, &probe, sStack, sizeof(sStack), -1));
    EXPECT_FALSE(OSCreateThread(&thread, probeRoutine, &probe, sStack, sizeof(sStack), 32));
    EXPECT_FALSE(OSCreateThread(&thread, nullptr, &probe, sStack, sizeof(sStack), 10));
    EXPECT_EQ(thread.mpHost, nullptr);

    // A created thread that was never started cannot be joined.
    ASSERT_TRUE(OSCreateThread(&thread, probeRoutine, &probe, sStack, sizeof(sStack), 10));
    EXPECT_FALSE(OSJoinThread(&thread, nullptr));
    OSInitSemaphore(&probe.mStarted, 0);
    // mGo starts at 1, so the routine passes its wait without a signal from the test.
    OSInitSemaphore(&probe.mGo, 1);
    OSResumeThread(&thread);
    EXPECT_TRUE(OSJoinThread(&thread, nullptr));
}
