#pragma once

// Arena 1 (the MEM1 arena): a bump region at the low end that follows the main
// heap's frames, permanent blocks from the top end, and a 3 MB scratch ring for
// per-frame data that must stay valid one more frame while the graphics
// processor reads it.
class ClMemoryArena1
{
public:
    static constexpr unsigned int scScratchSize = 0x300000;

    static bool initialize();
    static bool reset();

    // Null when refused; sizes are not rounded.
    static void* allocate(unsigned int size, unsigned int alignment);
    static void* permanentAllocate(unsigned int size, unsigned int alignment);
    // A block valid during this frame and the next.
    static void* scratchAllocate(unsigned int size, unsigned int alignment);
    // Once per frame: protects what the frame that just ended took.
    static void scratchTick();

    // Called by ClMemory's frame operations only.
    static void setFrame(unsigned int index);
    static void rollbackFrame(unsigned int index);

    static int getFreeSize();
};
