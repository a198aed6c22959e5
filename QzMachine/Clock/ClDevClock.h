#pragma once

// A development stopwatch over the game time, shown when "play_timer" is set.
class ClDevClock
{
public:
    static bool initialize();
    static void stopWatchReset(int index);
    static void tick();
};
