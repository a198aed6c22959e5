#pragma once
// The operating-system stand-in, every family at once.
#include "HostSdk/OS/OSAlarm.h"
#include "HostSdk/OS/OSCache.h"
#include "HostSdk/OS/OSCond.h"
#include "HostSdk/OS/OSInterrupt.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSMutex.h"
#include "HostSdk/OS/OSSemaphore.h"
#include "HostSdk/OS/OSThread.h"
#include "HostSdk/OS/OSTime.h"
