#pragma once

// Tests the active characters' movement against trigger volumes each frame.
// Its volumes join with the game objects; until then it records its calls.
class ClTriggerManager
{
public:
    static void process();
    static void reset();
};
