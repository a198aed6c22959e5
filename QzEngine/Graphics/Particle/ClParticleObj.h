#pragma once

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Graphics/Particle/ClPfxSystem.h"

class ClCamera;
class ClDrawAttrib;
class ClHashedString;
class ClTickAttrib;

// One pooled particle effect in the world: an object holding its particle
// system, ticked by the particle tick manager and drawn by the draw manager.
class ClParticleObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;
    // Beyond this distance behind the camera a self-ending effect is ended.
    static constexpr float scFastCullDistance = 20.0f;

    ClParticleObj();

    bool createParticleSystem(const ClHashedString& name);
    void tick(float dt);
    void draw(ClCamera& camera, int context);
    bool isSystemDead() const { return mPfxSystem.isDead(); }
    void softKill() { mPfxSystem.softKill(); }
    void hardKill() { mPfxSystem.hardKill(); }
    void destroyParticleSystem() { mPfxSystem.release(); }
    void setTarget(const ClVector3d& target, int) { mPfxSystem.setTarget(target); }
    void setUseRelativeVelocity(bool use) { mPfxSystem.setUseRelativeVelocity(use); }

    void teleported() override;
    void initializeAttributes() override;
    void removeAllAttributesAndServices() override;

    // Fast culling of particle objects is one switch for the whole class.
    static void enableFastCull(bool enable);
    // Forgets the last draw's camera (a new level has drawn nothing yet).
    static void resetCamera();
    // Tests: the generator of a young culled system's occasional ticks.
    static void hostResetCullRandom();

    ClTickAttrib* mpTickAttrib;
    ClDrawAttrib* mpDrawAttrib;
    ClPfxSystem mPfxSystem;
    unsigned int mParticleID;
    bool mCulled;
};
