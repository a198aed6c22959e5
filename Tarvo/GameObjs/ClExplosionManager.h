#pragma once

// The pool of explosions.
// Explosions join with the game objects; until then it records its calls.
class ClExplosionManager
{
public:
    static void initialize();
    static void tick(float dt);
};
