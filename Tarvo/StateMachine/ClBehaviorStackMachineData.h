#pragma once

// The table of behavior state codes.
// It joins with the AI work; until then the class records its calls.
class ClBehaviorStackMachineData
{
public:
    static void staticInitialize();
    static void staticTerminate();
};
