#pragma once

// The physics attribute manager.
// Its attributes join with the game objects; until then it records its calls.
class ClPhysicsManager
{
public:
    static void initializePool(int count);
    static void reset();
    static void process();
};
