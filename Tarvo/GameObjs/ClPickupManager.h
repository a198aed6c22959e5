#pragma once

// The pool of pickups.
// Pickups join with the game objects; until then it records its calls.
class ClPickupManager
{
public:
    static void initialize();
    static void tick(float dt);
};
