/*
 * Drives the mutex, semaphore and condition calls from the test thread and from short-lived helper
 * threads. A try-lock on a helper shows whether the mutex is free, because the owner's own attempt
 * succeeds while it holds the lock. Each helper is joined before its result is read, which orders
 * the write before the read.
 */
#include <gtest/gtest.h>

#include "HostSdk/OS/OS.h"

#include <atomic>
#include <thread>

namespace
{
constexpr uint32_t scWaitMs = 5000; // bound on every wait; the tests never reach it when sound
}

TEST(OSMutex, OwnerMayRelockOthersWait)
{
    OSMutex mutex;
    OSInitMutex(&mutex);
    OSLockMutex(&mutex);
    OSLockMutex(&mutex);
    // Two locks and this try make three levels, so the owner has to unlock three times before a
    // helper can get in.
    EXPECT_TRUE(OSTryLockMutex(&mutex));

    bool other = true;
    std::thread([&] { other = OSTryLockMutex(&mutex); }).join();
    EXPECT_FALSE(other);
    // An unlock by a thread that does not own it changes nothing.
    std::thread([&] { OSUnlockMutex(&mutex); }).join();

    OSUnlockMutex(&mutex);
    OSUnlockMutex(&mutex);
    std::thread([&] { other = OSTryLockMutex(&mutex); }).join();
    EXPECT_FALSE(other);
    OSUnlockMutex(&mutex);
    std::thread(
        [&]
        {
            other = OSTryLockMutex(&mutex);
            // Ownership belongs to the locking thread, so the helper unlocks before it ends.
            OSUnlockMutex(&mutex);
        })
        .join();
    EXPECT_TRUE(other);
}

TEST(OSSemaphore, CountsAreKeptUntilTaken)
{
    OSSemaphore semaphore;
    OSInitSemaphore(&semaphore, 0);
    EXPECT_EQ(OSTryWaitSemaphore(&semaphore), 0);
    EXPECT_FALSE(OSHostWaitSemaphoreFor(&semaphore, 1));
    // Signal and wait return the count from before the call: 0, then 1, then 2, which leaves 1.
    EXPECT_EQ(OSSignalSemaphore(&semaphore), 0);
    EXPECT_EQ(OSSignalSemaphore(&semaphore), 1);
    EXPECT_EQ(OSWaitSemaphore(&semaphore), 2);
    EXPECT_EQ(OSGetSemaphoreCount(&semaphore), 1);

    std::thread poster([&] { OSSignalSemaphore(&semaphore); });
    EXPECT_TRUE(OSHostWaitSemaphoreFor(&semaphore, scWaitMs));
    EXPECT_TRUE(OSHostWaitSemaphoreFor(&semaphore, scWaitMs));
    poster.join();
    EXPECT_EQ(OSGetSemaphoreCount(&semaphore), 0);
}

TEST(OSCond, SignalBeforeTheWaitIsRemembered)
{
    OSMutex mutex;
    OSCond cond;
    OSInitMutex(&mutex);
    OSInitCond(&cond);

    OSSignalCond(&cond);
    OSLockMutex(&mutex);
    EXPECT_TRUE(OSHostWaitCondFor(&cond, &mutex, scWaitMs));
    // The signal was consumed by that wait.
    EXPECT_FALSE(OSHostWaitCondFor(&cond, &mutex, 1));
    OSUnlockMutex(&mutex);
}

TEST(OSCond, WaitGivesTheMutexUpAndTakesItBack)
{
    OSMutex mutex;
    OSCond cond;
    OSInitMutex(&mutex);
    OSInitCond(&cond);
    std::atomic<bool> lockedByOther{false};

    OSLockMutex(&mutex);
    OSLockMutex(&mutex);
    std::thread other(
        [&]
        {
            // Blocks until the wait gives up both levels, so the signal cannot come before the
            // wait.
            OSLockMutex(&mutex);
            lockedByOther = true;
            OSSignalCond(&cond);
            OSUnlockMutex(&mutex);
        });
    ASSERT_TRUE(OSHostWaitCondFor(&cond, &mutex, scWaitMs));
    other.join();
    EXPECT_TRUE(lockedByOther);

    // Both levels of the lock are held again.
    bool taken = true;
    OSUnlockMutex(&mutex);
    std::thread([&] { taken = OSTryLockMutex(&mutex); }).join();
    EXPECT_FALSE(taken);
    OSUnlockMutex(&mutex);
}
