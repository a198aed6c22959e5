/*
 * Builds the recursive lock from a host mutex that guards an owner id and a count, and a condition
 * variable where other threads wait for the count to reach 0. The host mutex is let go before each
 * call returns, so owning an OSMutex means holding its count, not a host lock. Release hands the
 * whole count to its caller, and reacquire takes the mutex again and puts that count back.
 */
#include "HostSdk/OS/OSMutex.h"

#include <new>
#include <type_traits>

void OSInitMutex(OSMutex* mutex)
{
    new (mutex) OSMutex();
}

void OSLockMutex(OSMutex* mutex)
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(mutex->mLock.get());
    if (mutex->mCount > 0 && mutex->mOwner == self)
    {
        ++mutex->mCount;
        return;
    }
    mutex->mFree.get().wait(lock, [mutex] { return mutex->mCount == 0; });
    mutex->mOwner = self;
    mutex->mCount = 1;
}

void OSUnlockMutex(OSMutex* mutex)
{
    std::unique_lock<std::mutex> lock(mutex->mLock.get());
    if (mutex->mCount == 0 || mutex->mOwner != std::this_thread::get_id())
    {
        return;
    }
    if (--mutex->mCount == 0)
    {
        mutex->mOwner = std::thread::id();
        // The woken waiter needs mLock at once, so it is dropped before the notify.
        lock.unlock();
        mutex->mFree.get().notify_one();
    }
}

bool OSTryLockMutex(OSMutex* mutex)
{
    const std::thread::id self = std::this_thread::get_id();
    std::lock_guard<std::mutex> lock(mutex->mLock.get());
    if (mutex->mCount > 0)
    {
        if (mutex->mOwner != self)
        {
            return false;
        }
        ++mutex->mCount;
        return true;
    }
    mutex->mOwner = self;
    mutex->mCount = 1;
    return true;
}

int32_t OSHostReleaseMutex(OSMutex* mutex)
{
    std::unique_lock<std::mutex> lock(mutex->mLock.get());
    if (mutex->mCount == 0 || mutex->mOwner != std::this_thread::get_id())
    {
        return 0;
    }
    const int32_t count = mutex->mCount;
    mutex->mCount = 0;
    mutex->mOwner = std::thread::id();
    lock.unlock();
    mutex->mFree.get().notify_one();
    return count;
}

void OSHostReacquireMutex(OSMutex* mutex, int32_t count)
{
    if (count <= 0)
    {
        return;
    }
    OSLockMutex(mutex);
    std::lock_guard<std::mutex> lock(mutex->mLock.get());
    // OSLockMutex leaves a count of 1 on a mutex just taken; a caller that gave up 3 gets 3 back
    // and still owes three unlocks.
    mutex->mCount = count;
}

static_assert(std::is_trivially_destructible_v<OSMutex>);
