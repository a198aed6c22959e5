#pragma once

// The registry of cooperative script events.
// It joins with the game objects; until then it records its calls.
class ClScriptCoopManager
{
public:
    static void reset();
};
