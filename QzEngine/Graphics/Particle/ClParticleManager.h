#pragma once

#include "QzMath/ClVector3d.h"

class ClParticleObj;

// Creates and kills the level's particle systems by handle. Until particle
// data loads, the systems that exist are the ids declared with hostAddSystem.
class ClParticleManager
{
public:
    // A handle, or 0 when the id names no particle system (or none can be had).
    static unsigned int generateParticle(int systemId, const ClVector3d& position, const ClVector3d& rotation,
                                         int sector, float scale, bool fixed);
    // soft: the system stops emitting and ends by itself; otherwise it goes at
    // once. A handle that names no system does nothing.
    static void destroyParticle(unsigned int handle, bool soft);
    // The same for the system of a particle object; null or an object that is
    // not live does nothing.
    static void destroyParticle(ClParticleObj* object, bool soft);
    // Null for a handle that names no live system.
    static ClParticleObj* getParticleObject(unsigned int handle);

    // Host: declares a particle system id; -1 forgets every id and system.
    static void hostAddSystem(int systemId);
    static int hostGetLiveCount();
    static void initialize();
    static void killAllParticles();
    static void tick(float dt);
};
