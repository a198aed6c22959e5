#pragma once

#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

class ClRigidBody;

// Binds its owner to a rigid body that the game's physics manager owns and steps.
class ClPhysicsAttrib : public ClAttribute
{
public:
    enum PHYSICS_TYPE : int
    {
        PT_INVALID = -1,
        PT_RIGID_BODY = 0,
        NUM_PHYSICS_TYPES = 1
    };

    ClPhysicsAttrib();

    // Before the manager adds the attribute; the manager gives the body.
    void setRigidBody(float mass, const ClMatrix& inertiaTensor, const ClVector3d& initialVelocity);
    // Starts the body at the owner's world matrix.
    void init();
    void release();

    ClPhysicsAttrib* mpManagerNextAttribInPool;
    PHYSICS_TYPE mType;
    float mRigidBodyMass;
    ClMatrix mRigidBodyBodyInertiaTensor;
    ClVector3d mRigidBodyInitialVelocity;
    ClRigidBody* mpRigidBody;
};
