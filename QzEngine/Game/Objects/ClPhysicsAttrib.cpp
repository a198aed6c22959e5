/*
 * Holds the starting values of a rigid body until the body can be started. setRigidBody stores
 * them, mpRigidBody is filled in afterwards, and init hands them to the body with the owner's
 * matrix. release drops the pointer and leaves the stored values.
 */
#include "QzEngine/Game/Objects/ClPhysicsAttrib.h"

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Physics/ClRigidBody.h"

ClPhysicsAttrib::ClPhysicsAttrib()
    : ClAttribute(eAttribPhysics), mpManagerNextAttribInPool(nullptr), mType(PT_INVALID), mRigidBodyMass(0.0f),
      mRigidBodyInitialVelocity(0.0f, 0.0f, 0.0f), mpRigidBody(nullptr)
{
    mRigidBodyBodyInertiaTensor.loadIdentity();
}

void ClPhysicsAttrib::setRigidBody(float mass, const ClMatrix& inertiaTensor, const ClVector3d& initialVelocity)
{
    mType = PT_RIGID_BODY;
    mRigidBodyMass = mass;
    mRigidBodyBodyInertiaTensor = inertiaTensor;
    mRigidBodyInitialVelocity = initialVelocity;
    // Cleared here, so the body has to be assigned after this call, or init returns early.
    mpRigidBody = nullptr;
}

void ClPhysicsAttrib::init()
{
    if (mType != PT_RIGID_BODY || !mpRigidBody || !mpOwner)
    {
        return;
    }
    mpRigidBody->init(mRigidBodyMass, mRigidBodyBodyInertiaTensor, mpOwner->mLocation.mMatrix,
                      mRigidBodyInitialVelocity);
}

void ClPhysicsAttrib::release()
{
    if (mType == PT_RIGID_BODY)
    {
        mpRigidBody = nullptr;
    }
}
