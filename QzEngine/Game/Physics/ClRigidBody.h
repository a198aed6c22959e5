#pragma once

#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

// The dynamics of one thrown or broken object: forces and torques integrated
// into position and orientation, impulses against walls and other bodies,
// clamps on runaway motion, and rest once still and supported for a while.
class ClRigidBody
{
public:
    static constexpr int scMaxStaticContacts = 16;

    struct Frame
    {
        ClVector3d mPosition;
        ClMatrix mOrientation;
        ClVector3d mVelocity;
        ClVector3d mAngularMomentum;
        ClVector3d mForce;
        ClVector3d mTorque;
        ClMatrix mInverseWorldInertiaTensor;
        ClVector3d mAngularVelocity;
    };
    struct Contact
    {
        ClVector3d vn;
    };

    // A body of no mass (or less) never moves.
    void init(float mass, const ClMatrix& bodyInertiaTensor, const ClMatrix& world, ClVector3d velocity);
    void setMatrix(ClMatrix world);
    ClMatrix getMatrix() const;
    ClVector3d getPosition() const { return mFrame.mPosition; }
    ClVector3d pointVelocity(const ClVector3d& point) const;

    void addForce(ClVector3d force, ClVector3d point);
    void clearForces();
    void applyImpulse(ClVector3d impulse, ClVector3d point);
    // False when the contact gives no impulse (the contact is recorded all the same).
    bool wallCollis(ClVector3d point, ClVector3d normal, float friction);
    // Applies the impulse to this body only.
    bool bodyCollis(const ClRigidBody* other, ClVector3d point, ClVector3d normal, float friction);
    // Contacts past the 16th of a step are ignored.
    void addStaticContact(ClVector3d point, ClVector3d normal, float);
    ClVector3d wallCollisImpulse(ClVector3d point, ClVector3d normal, float friction) const;
    ClVector3d bodyCollisImpulse(const ClRigidBody* other, ClVector3d point, ClVector3d normal, float friction) const;

    void simulate(float dt);
    void computeAuxiliaryQuantities();
    void clampForces(float dt);
    void clampMotion();
    void updateResting(float dt);

    bool isResting() const { return mbResting; }

    float mMass;
    ClMatrix mInverseBodyInertiaTensor;
    float mLinearDampingFactor;
    float mAngularDampingFactor;
    Frame mFrame;
    bool mbRestingPending;
    bool mbResting;
    float mRestingTime;
    int mNumStaticContacts;
    Contact mStaticContacts[scMaxStaticContacts];

private:
    bool hasMass() const { return mMass > 0.0f; }
    // (I^-1 (r x n)) x r for this body's lever arm r to the point.
    ClVector3d leverTerm(ClVector3d point, const ClVector3d& normal) const;
};
