#pragma once
#include <cstdint>

// The console's reset and power buttons and the calls that leave the program:
// back to the system menu, a restart, a shutdown. None of them returns; on the
// host each ends the program (exit status 0) through the host's exit handler.
typedef void (*OSResetCallback)();
typedef void (*OSPowerCallback)();

// Each returns the callback installed before.
OSResetCallback OSSetResetCallback(OSResetCallback callback);
OSPowerCallback OSSetPowerCallback(OSPowerCallback callback);

[[noreturn]] void OSReturnToMenu();
[[noreturn]] void OSRestart(uint32_t resetCode);
[[noreturn]] void OSShutdownSystem();

// Host: the buttons, pressed as the console's interrupt would report them.
void OSHostPressReset();
void OSHostPressPower();
// Host: what a leaving call runs; the default ends the process. A handler that
// returns still ends it. Null restores the default.
typedef void (*OSHostExitHandler)(const char* call);
void OSHostSetExitHandler(OSHostExitHandler handler);
// Host: the last leaving call ("OSReturnToMenu", "OSRestart", "OSShutdownSystem"), or "".
const char* OSHostGetExitCall();
void OSHostResetButtons();
