#pragma once
#include <cstddef>
#include <cstdint>

// Console memory: one block of host memory reserved at start-up, carved into the
// two arenas. MEM1 is 24 MiB at console address 0x80000000, MEM2 is 64 MiB by
// default at 0x90000000. Everything the engine allocates through its own heaps
// lives here, so any of it can be named by a 32-bit console address.

constexpr uint32_t OS_MEM1_ADDRESS = 0x80000000u;
constexpr uint32_t OS_MEM2_ADDRESS = 0x90000000u;
constexpr uint32_t OS_MEM1_SIZE = 24u * 1024u * 1024u;
constexpr uint32_t OS_MEM2_DEFAULT_SIZE = 64u * 1024u * 1024u;
constexpr uint32_t OS_MEM2_MAX_SIZE = 0x60000000u; // keeps every address below 0xF0000000

// Host setting: the size of MEM2, taken by the next OSInit. Sizes are rounded up
// to 1 MiB and limited to OS_MEM2_MAX_SIZE.
void OSHostSetMEM2Size(uint32_t bytes);

// Reserves console memory once (later calls keep it) and resets both arenas to
// their whole regions.
void OSInit();

// Host test hook: gives both arenas back their whole regions and clears them.
void OSHostResetArenas();

// Host: `hook` runs at the start of every later OSInit and OSHostResetArenas,
// before console memory is cleared or given back, so that threads whose nodes
// and conditions live there are stopped while it is intact. A hook added twice
// runs once; at most eight are kept.
void OSHostAddArenaResetHook(void (*hook)());

void* OSGetMEM1ArenaLo();
void* OSGetMEM1ArenaHi();
void* OSGetMEM2ArenaLo();
void* OSGetMEM2ArenaHi();
void OSSetMEM1ArenaLo(void* lo);
void OSSetMEM1ArenaHi(void* hi);
void OSSetMEM2ArenaLo(void* lo);
void OSSetMEM2ArenaHi(void* hi);

// Takes `size` bytes from the low end of an arena at the given alignment (a power
// of two); null when the arena is too small.
void* OSAllocFromMEM1ArenaLo(uint32_t size, uint32_t align);
void* OSAllocFromMEM2ArenaLo(uint32_t size, uint32_t align);

// Host view of the two regions, for the address conversions of the machine layer.
struct OSHostRegion
{
    uint8_t* mpBase;
    uint32_t mAddress;
    uint32_t mSize;
};
OSHostRegion OSHostGetMEM1Region();
OSHostRegion OSHostGetMEM2Region();
// The same two regions, MEM1 first, for conversions on hot paths to read
// without a call. Written only where console memory is reserved or released.
extern OSHostRegion gaOSHostRegions[2];

// Host: write generations of console memory, so that readers of what the CPU
// wrote (the graphics library's texture cache) need not compare bytes. Every
// path that writes data the graphics processor reads notes the range it wrote:
// disc and flash reads, inflation, the file layer's copies, DCFlushRange (the
// console's own notice that the CPU wrote), the library's own copies. Each note
// takes a new generation for the 4 KiB pages it touches; clearing the arenas
// is a write to every page.
constexpr uint32_t OS_HOST_WRITE_PAGE = 4096;
void OSHostNoteWrite(const void* begin, size_t size);
// The newest generation of the pages over [begin, begin + size): it grows with
// every write noted there. OS_HOST_UNTRACKED for a range not wholly inside
// console memory (host memory, which callers must check another way).
constexpr uint64_t OS_HOST_UNTRACKED = UINT64_MAX;
uint64_t OSHostWriteGeneration(const void* begin, size_t size);
