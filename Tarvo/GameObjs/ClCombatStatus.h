#pragma once

// The combat status test values.
// They join with the game objects; until then the class records its calls.
class ClCombatStatus
{
public:
    static void initialize();
};
