#pragma once

// The animation binary of a figure's animation list. Its relocation and checks
// belong to the animation system; until it lands, nothing is relocated and
// nothing reads the binary.
class ClAnimBin
{
public:
    static void correctPointers(void* data, bool flag);
    static bool verifyData();
};
