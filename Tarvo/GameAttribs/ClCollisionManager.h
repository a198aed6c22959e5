#pragma once

// The game's collision manager: collision attributes and the all-sector queries.
// Its attributes join with the game objects; until then it records its calls.
class ClCollisionManager
{
public:
    static void initializePool(int count);
    static void reset();
    static void process();
    static void initAll();
};
