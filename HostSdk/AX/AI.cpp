/*
 * Holds one atomic flag: init sets it, reset clears it.
 */
#include "HostSdk/AX/AI.h"

#include <atomic>

namespace
{
std::atomic<bool> sbInit{false};
}

void AIInit(void*)
{
    sbInit = true;
}

bool AIHostIsInit()
{
    return sbInit;
}

void AIHostReset()
{
    sbInit = false;
}
