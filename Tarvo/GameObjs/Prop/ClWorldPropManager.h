#pragma once

// The world props of each sector, switched on and off as sectors load.
// Props join with the game objects; until then it records its calls.
class ClWorldPropManager
{
public:
    static void initialize();
    static void reset();
    static void tick(float dt);
};
