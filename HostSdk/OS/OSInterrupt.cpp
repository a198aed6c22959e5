/*
 * Masks interrupts by holding one process-wide lock, with a flag in each thread telling whether
 * that thread has masked them.
 */
#include "HostSdk/OS/OSInterrupt.h"

namespace
{
thread_local bool stEnabled = true;

// Only a change of state touches the lock: after two nested disables, restoring the inner false
// keeps it and the outer true frees it.
bool setEnabled(bool enabled)
{
    const bool previous = stEnabled;
    if (previous && !enabled)
    {
        OSHostInterruptLock().lock();
    }
    else if (!previous && enabled)
    {
        OSHostInterruptLock().unlock();
    }
    stEnabled = enabled;
    return previous;
}
} // namespace

std::recursive_mutex& OSHostInterruptLock()
{
    static std::recursive_mutex sLock;
    return sLock;
}

bool OSDisableInterrupts()
{
    return setEnabled(false);
}

bool OSEnableInterrupts()
{
    return setEnabled(true);
}

bool OSRestoreInterrupts(bool enabled)
{
    return setEnabled(enabled);
}
