#pragma once
#include <mutex>

// Interrupt masking. Library completions (flash, controllers) run on the main
// thread at the frame's fixed point, never between two instructions of the code
// that masks them. The mixer's callbacks and the OS alarms run on the mixer's
// thread as the console's interrupts: while a thread has interrupts disabled
// they wait, and a thread that disables them waits for a running one to end.
// Each returns whether interrupts were enabled before (on the calling thread).
bool OSDisableInterrupts();
bool OSEnableInterrupts();
bool OSRestoreInterrupts(bool enabled);

// Host: the lock that interrupt context holds (recursive: a callback may mask again).
std::recursive_mutex& OSHostInterruptLock();
