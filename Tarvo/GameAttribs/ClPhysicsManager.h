#pragma once

#include "QzEngine/Game/Objects/ClAttributeManager.h"
#include "QzEngine/Game/Objects/ClAttributePool.h"
#include "QzEngine/Game/Objects/ClPhysicsAttrib.h"

class ClRigidBody;

// The game's physics attributes (rigid bodies of breakable props) from a pool
// sized once per level, and a pool of 128 rigid bodies: an attribute added
// gets one, a prop piece borrows one while it flies.
class ClPhysicsManager : public ClAttributeManager, public ClAttributePool<ClPhysicsAttrib>
{
public:
    static constexpr int scMaxNumRigidBodies = 128;

    static ClPhysicsManager smManager;

    ClPhysicsManager();

    // count attributes from the main heap's current frame, then the bodies.
    void initializePool(int count);
    void initialize();
    // A rigid-body attribute added at once gets a body (none when all are in
    // use) and starts it at its owner's matrix.
    void addAttribute(ClAttribute* attribute, ClAttributeObj* owner, bool deferred) override;
    // Only for an attribute with an owner; its body goes back to the pool.
    void removeAttribute(ClAttribute* attribute, bool deferred) override;
    void reset() override;
    void process();

    // Null when every body is in use; callers go without.
    ClRigidBody* allocRigidBody();
    void freeRigidBody(ClRigidBody* body);
    int getRigidBodiesInUse() const { return mRigidBodiesInUse; }

private:
    struct RigidBodyEntry;

    RigidBodyEntry* mapRigidBodyPool[scMaxNumRigidBodies];
    int mRigidBodyCount;
    RigidBodyEntry* mpRigidBodyFreeList;
    int mRigidBodiesInUse;
};
