/*
 * Runs each created thread on a host thread that first blocks until it is resumed, then calls the
 * function and publishes its result. The creator, the resumer and the joiner meet in a heap
 * record, whose lock guards the resumed and finished flags and whose condition variable announces
 * both. The order is create, resume, join; the join frees the record, and a null mpHost then marks
 * the OSThread as having no host thread.
 */
#include "HostSdk/OS/OSThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

// Owned by the OSThread that points to it and deleted by the join, or by a creation that fails.
// Both flags only go from false to true, so a wait that starts late still sees the change.
struct OSHostThread
{
    OSThread* mpOwner = nullptr;
    OSThreadFunc mFunc = nullptr;
    void* mpArg = nullptr;
    void* mpResult = nullptr;
    std::mutex mLock;
    std::condition_variable mChanged;
    bool mResumed = false;
    bool mFinished = false;
    std::thread mThread;
};

namespace
{
std::atomic<bool> sFailNextCreation{false};

// The thread record of the calling thread; host threads the OS did not create
// (the main thread) get one of their own at the default priority.
thread_local OSThread* tCurrent = nullptr;
thread_local OSThread tHostThread = {nullptr, OS_PRIORITY_DEFAULT};

// Waits for the resume in a scope of its own, so that mLock is free while the thread's function
// runs and other threads can still query the record.
void runThread(OSHostThread* host)
{
    {
        std::unique_lock<std::mutex> lock(host->mLock);
        host->mChanged.wait(lock, [host] { return host->mResumed; });
    }
    tCurrent = host->mpOwner;
    void* result = host->mFunc(host->mpArg);
    std::lock_guard<std::mutex> lock(host->mLock);
    host->mpResult = result;
    host->mFinished = true;
    host->mChanged.notify_all();
}
} // namespace

bool OSCreateThread(OSThread* thread, OSThreadFunc func, void* arg, void* stack, uint32_t stackSize, int32_t priority)
{
    (void)stack;
    (void)stackSize;
    // The exchange comes first, so a requested failure is used up even by a call whose arguments
    // would be refused anyway.
    if (sFailNextCreation.exchange(false) || !thread || !func || priority < OS_PRIORITY_MIN ||
        priority > OS_PRIORITY_MAX)
    {
        return false;
    }
    OSHostThread* host = new OSHostThread();
    host->mpOwner = thread;
    host->mFunc = func;
    host->mpArg = arg;
    // The fields are filled in before the host thread starts, because it reads the record without
    // further setup.
    thread->mpHost = host;
    thread->mPriority = priority;
    try
    {
        host->mThread = std::thread(runThread, host);
    }
    catch (const std::system_error&)
    {
        thread->mpHost = nullptr;
        delete host;
        return false;
    }
    return true;
}

int32_t OSResumeThread(OSThread* thread)
{
    if (!thread || !thread->mpHost)
    {
        return 0;
    }
    OSHostThread* host = thread->mpHost;
    std::lock_guard<std::mutex> lock(host->mLock);
    if (host->mResumed)
    {
        return 0;
    }
    host->mResumed = true;
    host->mChanged.notify_all();
    return 1;
}

bool OSJoinThread(OSThread* thread, void** result)
{
    // A thread joining itself would wait for its own end forever.
    if (!thread || !thread->mpHost || thread == OSGetCurrentThread())
    {
        return false;
    }
    OSHostThread* host = thread->mpHost;
    {
        std::unique_lock<std::mutex> lock(host->mLock);
        if (!host->mResumed)
        {
            return false;
        }
        host->mChanged.wait(lock, [host] { return host->mFinished; });
    }
    // mFinished is set while runThread still holds mLock; the join makes sure the thread has let
    // go of the record before it is deleted.
    host->mThread.join();
    if (result)
    {
        *result = host->mpResult;
    }
    thread->mpHost = nullptr;
    delete host;
    return true;
}

bool OSIsThreadTerminated(OSThread* thread)
{
    if (!thread || !thread->mpHost)
    {
        // A thread already joined, which has no record left, counts as terminated.
        return true;
    }
    std::lock_guard<std::mutex> lock(thread->mpHost->mLock);
    return thread->mpHost->mFinished;
}

void OSYieldThread()
{
    std::this_thread::yield();
}

OSThread* OSGetCurrentThread()
{
    return tCurrent ? tCurrent : &tHostThread;
}

int32_t OSGetThreadPriority(const OSThread* thread)
{
    return thread ? thread->mPriority : OS_PRIORITY_DEFAULT;
}

bool OSSetThreadPriority(OSThread* thread, int32_t priority)
{
    if (!thread || priority < OS_PRIORITY_MIN || priority > OS_PRIORITY_MAX)
    {
        return false;
    }
    thread->mPriority = priority;
    return true;
}

void OSSleepTicks(OSTime ticks)
{
    if (OSHostIsManualTime())
    {
        OSHostAdvanceTicks(ticks);
        std::this_thread::yield();
        return;
    }
    if (ticks > 0)
    {
        // 60750 ticks become 1000000 ns, one millisecond.
        std::this_thread::sleep_for(std::chrono::nanoseconds(OSTicksToNanoseconds(ticks)));
    }
}

void OSHostFailNextThreadCreation()
{
    sFailNextCreation.store(true);
}
