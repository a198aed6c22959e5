#pragma once

// The pool of particle objects.
// Particles join with their own work; until then it records its calls.
class ClParticleManager
{
public:
    static void initialize();
    static void killAllParticles();
    static void tick(float dt);
};
