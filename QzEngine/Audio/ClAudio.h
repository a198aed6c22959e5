#pragma once
#include <cstdint>

// The sound interface: started first at engine start-up, advanced by the
// engine's I/O tick.
class ClAudio
{
public:
    static void initialize();
    static void terminate();
    static void tick();

    static bool isInitialized();
    static uint32_t getTickCount();
};
