#pragma once

// The wave memory that bank waves are loaded into: 4 MiB from arena 1, handed
// out in allocation order in 64-byte steps and rewound for dynamic banks.
class ClAudioMachineMemory
{
public:
    static constexpr int scSize = 4 * 1024 * 1024;
    static constexpr int scAlignment = 64;

    static bool initialize();
    static void reset();
    static void terminate();
    // A size of 0 or below, or one that does not fit, is refused with offset -1.
    static bool allocate(int size, int& offset);
    // Null outside the memory.
    static void* get(int offset);
    // Gives back everything at or after offset; an offset outside 0..used is ignored.
    static void resetOffset(int offset);

    static int getFree();
    static int getUsed();
};
