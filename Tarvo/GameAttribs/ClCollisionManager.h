#pragma once

struct ClCollisionArg;

// The game's collision manager: collision attributes and the all-sector queries.
// Its attributes join with the game objects; until then it records its calls.
class ClCollisionManager
{
public:
    static void initializePool(int count);
    static void reset();
    static void process();
    static void initAll();

    // A moving point (start, delta) against every loaded sector's collision
    // tree; the query tells whether it hit and where along the delta.
    static bool isPointCollisionAll(ClCollisionArg& arg);
    // A swept ellipsoid (start, delta, radii) against everything.
    static bool isSweptEllipsoidCollisionAll(ClCollisionArg& arg);
};
