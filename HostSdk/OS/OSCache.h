#pragma once
#include <cstdint>

// Data-cache maintenance. The host has no incoherent devices, so these are no-ops
// kept for the callers that flush before the graphics processor reads.
inline void DCFlushRange(void* start, uint32_t bytes)
{
    (void)start;
    (void)bytes;
}
inline void DCInvalidateRange(void* start, uint32_t bytes)
{
    (void)start;
    (void)bytes;
}
