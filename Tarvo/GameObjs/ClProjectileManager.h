#pragma once

// The pool of projectiles in flight.
// Projectiles join with the game objects; until then it records its calls.
class ClProjectileManager
{
public:
    static void initialize();
    static void tick(float dt);
};
