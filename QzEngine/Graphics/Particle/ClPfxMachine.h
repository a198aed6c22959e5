#pragma once

// The particle machine.
// It joins with the particle work; until then it records its calls.
class ClPfxMachine
{
public:
    static void resetInstrumentation();
    static void resetPatternQueues();
};
