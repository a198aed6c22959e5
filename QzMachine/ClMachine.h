#pragma once

// The machine layer's facade: start-up in one fixed order and the frame tick.
class ClMachine
{
public:
    // Always true on this console; the clock treats a false answer like a freeze.
    static bool hasSystemFocus() { return true; }
    static bool hasOperatingSystem() { return false; }
    static bool supportsScreenPointers() { return true; }
};
