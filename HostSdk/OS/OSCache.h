#pragma once
#include "HostSdk/OS/OSMemory.h"

#include <cstdint>

// Data-cache maintenance. The host has no incoherent caches; a flush is the
// CPU's notice that it wrote bytes the graphics processor reads, so it notes
// the write (the texture cache finds changed texels by it).
inline void DCFlushRange(void* start, uint32_t bytes)
{
    OSHostNoteWrite(start, bytes);
}
inline void DCInvalidateRange(void* start, uint32_t bytes)
{
    (void)start;
    (void)bytes;
}
