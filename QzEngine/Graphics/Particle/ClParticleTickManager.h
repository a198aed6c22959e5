#pragma once

#include "QzEngine/Game/Objects/ClTickManager.h"

// The tick records of particle objects: an instance of the engine's seven
// phase scheme with its own pool and lists, run after the main tick manager.
// Particle objects tick in phase 6.
class ClParticleTickManager
{
public:
    static constexpr int scObjectPhase = 6;

    static ClTickManager smManager;

    static void initializePool(int count);
    static void reset();
    static void process(float dt);
};
