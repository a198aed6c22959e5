/*
 * Resets the development stopwatch and, while it is switched on and running, adds the game delta
 * to it, so a freeze or slow motion acts on it as well. initialize reads the switch from
 * ClDevConfiguration, whose settings must therefore be in place first.
 */
#include "QzMachine/Clock/ClDevClock.h"

#include <cstdint>

#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevFont.h"

namespace
{
struct ClStopWatch
{
    bool mRunning;
    int32_t mElapsedMilli;
    int32_t mLast;
};

struct ClDevClockData
{
    bool mDrawn;
    ClStopWatch maStopWatches[1];
};
ClDevClockData sData;

bool validIndex(int index)
{
    return index >= 0 && index < static_cast<int>(sizeof(sData.maStopWatches) / sizeof(sData.maStopWatches[0]));
}
} // namespace

bool ClDevClock::initialize()
{
    // Without the setting the switch keeps its former value, false at program start.
    if (const void* value = ClDevConfiguration::get("play_timer"))
    {
        sData.mDrawn = *static_cast<const int32_t*>(value) != 0;
    }
    stopWatchReset(0);
    return true;
}

void ClDevClock::stopWatchReset(int index)
{
    if (validIndex(index))
    {
        sData.maStopWatches[index] = ClStopWatch{false, 0, -1};
    }
}

void ClDevClock::tick()
{
    if (!sData.mDrawn)
    {
        return;
    }
    if (sData.maStopWatches[0].mRunning)
    {
        sData.maStopWatches[0].mElapsedMilli += static_cast<int32_t>(1000.0f * ClClock::getDeltaSec());
    }
    // The stopwatch is drawn in the font's palette colour 9.
    ClDevFont::getColor('9') = ClColor{{255, 255, 0, 255}};
}
