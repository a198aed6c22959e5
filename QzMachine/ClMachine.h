#pragma once
#include <cstdint>

// What the program hands the machine at start-up: one constant record.
struct ClMachineInitParameters
{
    // Resets the game's loading screen; called once by the console thread's set-up.
    void (*mpInitializeCallback)();
    // Draws the loading screen on the console thread (frame time in seconds).
    void (*mpDrawCallback)(float);
    float mLoadThrottle;    // negative values count as 0
    float mRetickThreshold; // seconds
    uint32_t mMinFPS;       // the longest frame the game clock accepts is 1 / mMinFPS s
};

// The machine layer's facade: start-up in one fixed order and the frame tick.
// No state of its own and no terminate step.
class ClMachine
{
public:
    // Always true.
    static bool initialize(const ClMachineInitParameters& parameters);
    // Once per frame, before the game mode's tick.
    static void tick();
    // From loops that wait for I/O: the managers keep running, no game time passes.
    static void tickIO();
    // Ticks the managers with the mission delta first and the game delta second.
    static void tickInternal(float missionDelta, float gameDelta);

    // The load throttle for the file layer: "LOAD_THROTTLE" from the development
    // configuration when present, else the parameter, never below 0.
    static float getLoadThrottle(const ClMachineInitParameters& parameters);

    // Always true on this console; the clock treats a false answer like a freeze.
    static bool hasSystemFocus() { return true; }
    static bool hasOperatingSystem() { return false; }
    static bool supportsScreenPointers() { return true; }
};
