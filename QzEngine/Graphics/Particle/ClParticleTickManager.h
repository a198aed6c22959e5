#pragma once

// The particle tick records of the seven tick phases.
// They join with the particle work; until then it records its calls.
class ClParticleTickManager
{
public:
    static void initializePool(int count);
    static void reset();
    static void process(float dt);
};
