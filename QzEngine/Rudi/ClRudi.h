#pragma once

// The cinematic player, set up for each loaded level.
class ClRudi
{
public:
    static void initialize(bool flag);
    // Set up switched off.
    static void initializeDisabled();

    static bool isEnabled();
    // Whether an in-game cinematic plays; none plays until the player runs them.
    static bool isIGC() { return false; }
    // Whether playable characters may set off trigger volumes: only a playing
    // cinematic forbids it.
    static bool playerCanTrigger() { return true; }
    static void tick(float milliseconds);
    static void drawUI();
    static void reset();
    static void resetForRespawn();
};
