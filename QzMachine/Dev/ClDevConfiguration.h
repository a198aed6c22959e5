#pragma once

// Named development variables that switch the program into test and viewer modes.
// Callers ask for a key and fall back to their own default when it is absent.
// Nothing fills the store on this console: after initialize every lookup finds
// nothing, so a normal start runs on the defaults.
class ClDevConfiguration
{
public:
    static constexpr int scVariableCount = 64;
    static constexpr int scNameLength = 64;
    static constexpr int scValueStorage = 4096;

    static void initialize();

    // The value of the named variable (compared ignoring case), null when absent.
    // Integer keys read the 32-bit integer there; string keys read a string.
    static const void* get(const char* name);
    // The value's element count, 0 when absent.
    static int getElementCount(const char* name);
};
