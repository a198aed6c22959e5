/*
 * Keeps one static record per thread index. beginFrame() stores a time-base count and endFrame()
 * turns it into the cycles since, so the two have to be called in pairs with the same index.
 * Timing ignores an index out of range, and getRecord() answers it with record 0.
 */
#include "QzMachine/Dev/ClPerfBars.h"

#include "HostSdk/OS/OSTime.h"
#include "QzMachine/Graphics/ClDisplay.h"

namespace
{
struct ClPerfBarsData
{
    ClPerfBars::ThreadRecord maRecords[ClPerfBars::eThreadCount] = {
        {0, 0, {'C', 'P', 'U', 0}, 0x00FF00FFu, 0xFF00FF00u, {0, 0}},
        {0, 0, {'G', 'P', 'U', 0}, 0x00FF00FFu, 0xFF00FF00u, {0, 0}},
    };
    float mBarWidth = 0.0f;
};
ClPerfBarsData sData;

ClPerfBars::ThreadRecord* record(int thread)
{
    return thread >= 0 && thread < ClPerfBars::eThreadCount ? &sData.maRecords[thread] : nullptr;
}
} // namespace

uint32_t GetCycleCount(int)
{
    // Keeps the low 32 bits, enough for spans below 2^32 cycles.
    return static_cast<uint32_t>(OSGetTime());
}

void ClPerfBars::initialize()
{
    sData.mBarWidth = 0.5f * 0.9f * ClDisplay::smWidth;
}

void ClPerfBars::beginFrame(int thread)
{
    if (ThreadRecord* r = record(thread))
    {
        r->mStart = GetCycleCount(thread);
    }
}

// A start of 0xFFFFFFF0 and a now of 0x10 give 0x20.
uint32_t ClPerfBars::elapsedCycles(uint32_t start, uint32_t now)
{
    // Unsigned subtraction is the distance modulo 2^32, wrapped or not.
    return now - start;
}

void ClPerfBars::endFrame(int thread)
{
    if (ThreadRecord* r = record(thread))
    {
        r->mElapsed = elapsedCycles(r->mStart, GetCycleCount(thread));
    }
}

const ClPerfBars::ThreadRecord& ClPerfBars::getRecord(int thread)
{
    const ThreadRecord* r = record(thread);
    return r ? *r : sData.maRecords[0];
}

float ClPerfBars::getBarWidth()
{
    return sData.mBarWidth;
}
