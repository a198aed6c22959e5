#pragma once
#include "QzMachine/Dev/ClLinkedList.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

class ClCollisionAttrib;
class ClRigidBody;

// One flying piece of a broken prop (or projectile): its box about its origin
// and the rigid body it borrows, null when none could be had.
class ClPropPiece : public ClListElement
{
public:
    static constexpr float scMass = 100.0f;

    // Box, radius and the piece's world matrix at the break. Without a free
    // body the piece stays bodiless: it neither moves nor is pushed.
    void initialize(const ClVector3d& localOffset, const ClVector3d& extents, float radius, const ClMatrix& start);
    void releaseRigidBody();

    ClVector3d mLocalOffset;
    ClVector3d mExtents;
    float mRadius;
    ClRigidBody* mpBody;
};

// Box inertia per unit mass for half sizes `extents` (the body scales it by its mass).
ClMatrix QzBoxInertia(const ClVector3d& extents);
// Gravity, one step of the body, and the matrix of the thing it carries (the
// body's matrix moved back by the box centre) into `result`.
void updateRigidBody(ClRigidBody* body, float dt, const ClVector3d& localOffset, ClMatrix& result);
// The box against the world and the level's volumes, bouncing off each contact.
void collideRigidBody(ClRigidBody* body, const ClMatrix& matrix, const ClVector3d& localOffset,
                      const ClVector3d& extents, ClCollisionAttrib* self);
// An explosion's push on every piece of a broken prop that has a body.
void QzPushPieces(const ClLinkedList& pieces, const ClVector3d& explosionPosition, float explosionRadius,
                  float explosionScale);
// An explosion's push on a part of that radius whose centre is the body's
// position less `localOffset`; nothing beyond reach.
void applyExplosionImpulse(ClRigidBody* body, float radius, const ClVector3d& localOffset,
                           const ClVector3d& explosionPosition, float explosionRadius, float explosionScale);
