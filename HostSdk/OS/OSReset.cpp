/*
 * Holds the button callbacks and the exit handler in atomics, and sends the three leaving calls
 * through one function that records the call's name, runs the handler and then ends the process. A
 * pressed button runs its callback directly on the calling thread.
 */
#include "HostSdk/OS/OSReset.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
struct OSResetData
{
    std::atomic<OSResetCallback> mReset{nullptr};
    std::atomic<OSPowerCallback> mPower{nullptr};
    std::atomic<OSHostExitHandler> mExit{nullptr};
    std::atomic<const char*> mLastCall{""};
};
OSResetData sData;

[[noreturn]] void leave(const char* call)
{
    sData.mLastCall = call;
    if (OSHostExitHandler handler = sData.mExit)
    {
        handler(call);
    }
    // Reached with no handler set or after one returns; this keeps the noreturn promise.
    std::fflush(nullptr);
    std::exit(0);
}
} // namespace

OSResetCallback OSSetResetCallback(OSResetCallback callback)
{
    return sData.mReset.exchange(callback);
}

OSPowerCallback OSSetPowerCallback(OSPowerCallback callback)
{
    return sData.mPower.exchange(callback);
}

void OSReturnToMenu()
{
    leave("OSReturnToMenu");
}

void OSRestart(uint32_t)
{
    leave("OSRestart");
}

void OSShutdownSystem()
{
    leave("OSShutdownSystem");
}

void OSHostPressReset()
{
    // One load serves the test and the call, so a callback cleared in between cannot turn into a
    // null call.
    if (OSResetCallback callback = sData.mReset)
    {
        callback();
    }
}

void OSHostPressPower()
{
    if (OSPowerCallback callback = sData.mPower)
    {
        callback();
    }
}

void OSHostSetExitHandler(OSHostExitHandler handler)
{
    sData.mExit = handler;
}

const char* OSHostGetExitCall()
{
    return sData.mLastCall;
}

// Leaves the exit handler installed.
void OSHostResetButtons()
{
    sData.mReset = nullptr;
    sData.mPower = nullptr;
    sData.mLastCall = "";
}
