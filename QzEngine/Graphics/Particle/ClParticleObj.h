#pragma once

// Particle objects: fast culling is one switch for the whole class.
// The objects join with the particle work; until then the class records its calls.
class ClParticleObj
{
public:
    static void enableFastCull(bool enable);
};
