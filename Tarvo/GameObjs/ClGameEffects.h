#pragma once

// The game's own effects, ticked with the level.
// They join with the game objects; until then the class records its calls.
class ClGameEffects
{
public:
    static void initialize();
    static void tick(float dt);
    // Ends every running effect at once (a full-screen cinematic starts).
    static void forceEnd();
};
