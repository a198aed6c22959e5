#pragma once

// Named development variables that switch the program into test and viewer modes.
// Callers ask for a key and fall back to their own default when it is absent.
// Nothing on the console fills the store; on the host, `tarvo --dev KEY=VALUE`
// settings fill it at every initialize, so a normal start runs on the defaults.
class ClDevConfiguration
{
public:
    static constexpr int scVariableCount = 64;
    static constexpr int scNameLength = 64;
    static constexpr int scValueStorage = 4096;
    static constexpr int scHostSettingCount = 128;

    // Empties the store, then applies the host settings in the order given.
    static void initialize();

    // The value of the named variable (compared ignoring case), null when absent.
    // Integer keys read the 32-bit integer there; string keys read a string.
    static const void* get(const char* name);
    // The value's element count, 0 when absent.
    static int getElementCount(const char* name);

    // Host: "KEY=VALUE", applied now and at every later initialize. A value of
    // decimal integers separated by commas is that many 32-bit integers; any
    // other value, or one in double quotes, is a string. A later setting of the
    // same key replaces the earlier one. False (logged) for a malformed setting
    // or one that does not fit; the text is kept, not copied.
    static bool hostAddSetting(const char* assignment);
    // Host: forgets the host settings (the store keeps its values until initialize).
    static void hostClearSettings();
};
