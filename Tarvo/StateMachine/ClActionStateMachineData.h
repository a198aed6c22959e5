#pragma once

// The table of action state codes.
// It joins with the AI work; until then the class records its calls.
class ClActionStateMachineData
{
public:
    static void staticInitialize();
    static void staticTerminate();
};
