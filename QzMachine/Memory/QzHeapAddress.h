#pragma once
#include <cstdint>

struct OSHostRegion;

// Conversions for the heaps' own marks. The heaps keep their marks as console
// addresses so that alignment arithmetic gives the console's results for any
// alignment; unlike QzToAddress/QzFromAddress, the end of a region converts too,
// since a full heap's mark sits there. 0 or null when outside console memory.

// The address of a pointer into (or just past) the region. On the host the
// regions touch, so the end of one is the start of the next: a heap that knows
// its region says which.
uint32_t QzHeapAddress(const OSHostRegion& region, const void* pointer);
// Any region; a pointer where two meet is the start of the second.
uint32_t QzHeapAddress(const void* pointer);
void* QzHeapPointer(uint32_t address);
