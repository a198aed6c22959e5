#pragma once

// The active flee markers.
// They join with the AI work; until then the class records its calls.
class ClFleeManager
{
public:
    static void initialize();
};
