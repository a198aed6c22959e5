#pragma once

#include "QzEngine/Game/Objects/ClAttributeObj.h"

// One live particle system in the world. Until particle data loads it only
// keeps its placement and counts what it is told.
class ClParticleObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;

    ClParticleObj();

    // Fast culling of particle objects is one switch for the whole class.
    static void enableFastCull(bool enable);

    void teleported() override { ++mTeleportCount; }

    int mSystemId;
    bool mbFixed;
    // False once a soft kill stopped new particles.
    bool mbEmitting;
    int mTeleportCount;
};
