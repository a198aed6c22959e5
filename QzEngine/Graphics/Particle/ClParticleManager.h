#pragma once

#include "QzMachine/Dev/ClLinkedList.h"
#include "QzMath/ClVector3d.h"

class ClHashedString;
class ClParticleObj;

// One of the manager's pooled objects, on the pool, the normal or the fixed
// list.
class ClParticleElement : public ClListElement
{
public:
    ClParticleObj* mpParticleObj = nullptr;
    float mStartTime = 0.0f;
    float mLifetime = -1.0f; // negative: unlimited
    unsigned int mHandle = 0;
};

// Starts and ends the level's particle effects by handle, lending out 128
// pooled particle objects; when all are busy the oldest normal effect makes
// room. Handles count up from 1 over the whole run and are never reused.
class ClParticleManager
{
public:
    static constexpr int scMaxParticles = 128;

    // The 128 objects, from arena 1, once per level load.
    static void initialize();
    static void reset();
    // lifetime in seconds, negative for unlimited; fixed effects are never
    // evicted. A handle, or 0 when nothing started.
    static unsigned int generateParticle(const ClHashedString& name, const ClVector3d& position,
                                         const ClVector3d& rotation, int sector, float lifetime, bool fixed);
    static unsigned int generateParticle(int systemId, const ClVector3d& position, const ClVector3d& rotation,
                                         int sector, float lifetime, bool fixed);
    // soft: the system stops emitting and ends once dead; otherwise it goes at
    // once. A handle or object that is not live does nothing.
    static void destroyParticle(unsigned int handle, bool soft);
    static void destroyParticle(ClParticleObj* object, bool soft);
    static void killAllParticles();
    // Null for a handle that names no live effect.
    static ClParticleObj* getParticleObject(unsigned int handle);
    static ClParticleElement* getParticleElement(unsigned int handle);
    static ClParticleElement* getParticleElement(const ClParticleObj* object);
    static bool isFixed(const ClParticleElement* element);
    static int getNumParticles();
    static void tick(float dt);
    static void drawDevStats() {}
};
