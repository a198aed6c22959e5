#include "HostSdk/OS/OSInterrupt.h"

namespace
{
thread_local bool stEnabled = true;

bool setEnabled(bool enabled)
{
    const bool previous = stEnabled;
    stEnabled = enabled;
    return previous;
}
} // namespace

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
