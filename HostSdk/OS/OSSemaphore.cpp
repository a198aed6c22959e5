/*
 * Keeps a count under a host mutex: a signal adds one and wakes one waiter, a wait blocks until
 * the count is above 0 and takes one. Since the waits test the count and not the wakeup, an
 * earlier signal is found at once and a spurious wakeup goes back to sleep.
 */
#include "HostSdk/OS/OSSemaphore.h"

#include <chrono>
#include <new>
#include <type_traits>

void OSInitSemaphore(OSSemaphore* semaphore, int32_t count)
{
    new (semaphore) OSSemaphore();
    semaphore->mCount = count;
}

int32_t OSWaitSemaphore(OSSemaphore* semaphore)
{
    std::unique_lock<std::mutex> lock(semaphore->mLock.get());
    semaphore->mPosted.get().wait(lock, [semaphore] { return semaphore->mCount > 0; });
    // Gives the count found once the wait ends, so at least 1: a count of 3 returns 3 and leaves
    // 2.
    return semaphore->mCount--;
}

int32_t OSTryWaitSemaphore(OSSemaphore* semaphore)
{
    std::lock_guard<std::mutex> lock(semaphore->mLock.get());
    const int32_t count = semaphore->mCount;
    if (count > 0)
    {
        --semaphore->mCount;
    }
    // A result of 0 or less means nothing was taken.
    return count;
}

int32_t OSSignalSemaphore(OSSemaphore* semaphore)
{
    std::unique_lock<std::mutex> lock(semaphore->mLock.get());
    const int32_t count = semaphore->mCount++;
    lock.unlock();
    semaphore->mPosted.get().notify_one();
    return count;
}

int32_t OSGetSemaphoreCount(OSSemaphore* semaphore)
{
    std::lock_guard<std::mutex> lock(semaphore->mLock.get());
    return semaphore->mCount;
}

bool OSHostWaitSemaphoreFor(OSSemaphore* semaphore, uint32_t milliseconds)
{
    std::unique_lock<std::mutex> lock(semaphore->mLock.get());
    if (!semaphore->mPosted.get().wait_for(lock, std::chrono::milliseconds(milliseconds),
                                           [semaphore] { return semaphore->mCount > 0; }))
    {
        return false;
    }
    --semaphore->mCount;
    return true;
}

static_assert(std::is_trivially_destructible_v<OSSemaphore>);
