#pragma once
#include <cstdint>

// Frame times of the main thread between the display's begin and end, in
// cycles of the time base. Nothing draws them yet; the records are kept.
class ClPerfBars
{
public:
    enum Thread
    {
        eThreadCPU = 0,
        eThreadGPU = 1,
        eThreadCount
    };

    struct ThreadRecord
    {
        uint32_t mStart;
        uint32_t mElapsed;
        char maName[4];
        uint32_t mBarColor;
        uint32_t mSecondColor;
        uint32_t maWords[2];
    };

    static void initialize();
    static void beginFrame(int thread);
    static void endFrame(int thread);
    // The cycles from start to now; a count that wrapped past 2^32 is counted
    // across the wrap.
    static uint32_t elapsedCycles(uint32_t start, uint32_t now);

    static const ThreadRecord& getRecord(int thread);
    static float getBarWidth();
};

uint32_t GetCycleCount(int thread);
