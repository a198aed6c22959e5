/*
 * Appends call names to a fixed array in the order they arrive while the log is on. It keeps
 * pointers and not copies, so a text has to outlive the log. Entries below mCount are the valid
 * ones, and clearing only zeroes the counters.
 */
#include "QzMachine/Dev/QzCallLog.h"

#include <cstring>

namespace
{
struct ClCallLogData
{
    bool mbEnabled = false;
    uint32_t mCount = 0;
    uint32_t mDropped = 0;
    const char* mapCalls[QzCallLog::scCapacity] = {};
};
ClCallLogData sLog;
} // namespace

void QzCallLog::enable(bool on)
{
    clear();
    sLog.mbEnabled = on;
}

bool QzCallLog::isEnabled()
{
    return sLog.mbEnabled;
}

void QzCallLog::clear()
{
    sLog.mCount = 0;
    sLog.mDropped = 0;
}

void QzCallLog::record(const char* call)
{
    if (!sLog.mbEnabled)
    {
        return;
    }
    if (sLog.mCount < scCapacity)
    {
        sLog.mapCalls[sLog.mCount++] = call;
    }
    else
    {
        ++sLog.mDropped;
    }
}

uint32_t QzCallLog::getCount()
{
    return sLog.mCount;
}

uint32_t QzCallLog::getDropped()
{
    return sLog.mDropped;
}

const char* QzCallLog::get(uint32_t index)
{
    return index < sLog.mCount ? sLog.mapCalls[index] : nullptr;
}

uint32_t QzCallLog::countOf(const char* call)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < sLog.mCount; ++i)
    {
        // Compares contents, since equal literals from different source files may have different
        // addresses.
        count += std::strcmp(sLog.mapCalls[i], call) == 0;
    }
    return count;
}
