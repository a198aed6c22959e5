/*
 * Gives pieces of a broken prop rigid bodies, steps them under gravity, resolves their contacts
 * and pushes them away from explosions. A piece's matrix and its body's frame differ by the local
 * offset: the body sits at the box centre, so the offset is added on the way in and taken off on
 * the way out. A step is updateRigidBody, whose resulting matrix is in the form collideRigidBody
 * expects. A piece may have no body, and the explosion pass skips such pieces.
 */
#include "Tarvo/GameObjs/Prop/ClPropPiece.h"

#include <cmath>

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClPhysicsAttrib.h"
#include "QzEngine/Game/Physics/ClRigidBody.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClPhysicsManager.h"

namespace
{
constexpr float scGravity = 32.7f;
constexpr float scBodyRestitution = 0.2f;
constexpr float scWorldRestitution = 0.2f;
constexpr float scBodilessRestitution = 0.5f;
constexpr float scImpulse = 2000.0f;

// A zero vector comes back unchanged, which avoids a division by zero.
ClVector3d normalisedIfLong(const ClVector3d& v)
{
    const float length = std::sqrt(dotProduct3d(v, v));
    return length > 0.0f ? v * (1.0f / length) : v;
}
} // namespace

// The box is stored even when no body can be had, and mpBody then stays null. An earlier body must
// be released first, since the pointer is overwritten.
void ClPropPiece::initialize(const ClVector3d& localOffset, const ClVector3d& extents, float radius,
                             const ClMatrix& start)
{
    mLocalOffset = localOffset;
    mExtents = extents;
    mRadius = radius;
    mpBody = ClPhysicsManager::smManager.allocRigidBody();
    if (!mpBody)
    {
        return;
    }
    // The body sits at the box centre, as updateRigidBody expects: started at
    // the bare matrix the piece would jump by its offset on the first step.
    ClMatrix frame = start;
    frame.translateLocal(localOffset);
    mpBody->init(scMass, QzBoxInertia(extents), frame, ClVector3d(0.0f, 0.0f, 0.0f));
}

void ClPropPiece::releaseRigidBody()
{
    ClPhysicsManager::smManager.freeRigidBody(mpBody);
    // QzPushPieces tests this pointer, so a released piece is passed over.
    mpBody = nullptr;
}

// The extents are half sizes, hence the doubling. Mass is not a factor here: extents of (1, 1, 1)
// give sides of 2 and (4 + 4) / 12 = 0.667 on each diagonal entry.
ClMatrix QzBoxInertia(const ClVector3d& extents)
{
    const float x = 2.0f * extents.x;
    const float y = 2.0f * extents.y;
    const float z = 2.0f * extents.z;
    ClMatrix inertia;
    inertia.loadIdentity();
    inertia._11 = (y * y + z * z) / 12.0f;
    inertia._22 = (x * x + z * z) / 12.0f;
    inertia._33 = (x * x + y * y) / 12.0f;
    return inertia;
}

void updateRigidBody(ClRigidBody* body, float dt, const ClVector3d& localOffset, ClMatrix& result)
{
    body->addForce(ClVector3d(0.0f, 0.0f, -scGravity * body->mMass), body->getPosition());
    body->simulate(dt);
    // Without this, gravity would pile up from one step to the next.
    body->clearForces();
    result = body->getMatrix();
    result.translateLocal(localOffset * -1.0f);
}

void collideRigidBody(ClRigidBody* body, const ClMatrix& matrix, const ClVector3d& localOffset,
                      const ClVector3d& extents, ClCollisionAttrib* self)
{
    // Not value-initialised: the contacts are many and the query fills what it reports.
    ClOBBCollisionArg arg;
    // No movement is swept: the box is tested where it stands.
    arg.mDelta = ClVector3d(0.0f, 0.0f, 0.0f);
    arg.mMatrix = matrix;
    arg.mMatrix.translateLocal(localOffset);
    arg.mExtents = extents;
    arg.mpSelfCollObj = self;
    arg.mObjectInclusionMask = 8;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 8;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    ClCollisionManager::smManager.isOBBPenetratingAll(arg);
    if (!arg.mIsCollision)
    {
        return;
    }
    // The reported count may exceed the array, so it is capped before indexing.
    const uint32_t contacts =
        arg.mNumCollisions < ClOBBCollisionArg::scMaxCollisions ? arg.mNumCollisions : ClOBBCollisionArg::scMaxCollisions;
    for (uint32_t i = 0; i < contacts; ++i)
    {
        const ClOBBCollisionArg::Collision& contact = arg.maCollisions[i];
        // A contact without a collision object is taken as the world.
        if (!contact.mpCollObj)
        {
            body->wallCollis(contact.mPoint, contact.mNormal, scWorldRestitution);
            continue;
        }
        ClAttributeObj* other = contact.mpCollObj->mpOwner;
        const ClPhysicsAttrib* physics =
            other ? static_cast<const ClPhysicsAttrib*>(other->findAttribute(eAttribPhysics)) : nullptr;
        // The type is checked before the body is used; an owner with no rigid body acts as a wall,
        // with the higher restitution of 0.5.
        if (physics && physics->mType == ClPhysicsAttrib::PT_RIGID_BODY && physics->mpRigidBody)
        {
            body->bodyCollis(physics->mpRigidBody, contact.mPoint, contact.mNormal, scBodyRestitution);
        }
        else
        {
            body->wallCollis(contact.mPoint, contact.mNormal, scBodilessRestitution);
        }
    }
}

void applyExplosionImpulse(ClRigidBody* body, float radius, const ClVector3d& localOffset,
                           const ClVector3d& explosionPosition, float explosionRadius, float explosionScale)
{
    const ClVector3d centre = body->getPosition() - localOffset;
    const ClVector3d offset = centre - explosionPosition;
    const float d2 = dotProduct3d(offset, offset);
    const float reach = radius + explosionRadius;
    const float r2 = reach * reach;
    // A reach of 0 would divide by zero below: nothing to push.
    if (d2 > r2 || r2 <= 0.0f)
    {
        return;
    }
    // The draws are in a fixed order (z, y, x, then the strength) so that the
    // same seed gives the same break.
    ClVector3d direction = explosionPosition - centre;
    direction.z *= ClMathUtil::randf();
    direction.y *= ClMathUtil::randf();
    direction.x *= ClMathUtil::randf();
    direction = normalisedIfLong(direction);
    // The point lies one radius from the centre; the random scaling moves it off the straight line
    // to the explosion, so the push can also spin the piece.
    const ClVector3d point = centre + direction * radius;
    const ClVector3d push = normalisedIfLong(point - explosionPosition);
    // The falloff is slight, from 1 at the centre to 0.9 at full reach. There, with scale 1 and a
    // draw of 0.5, the result is 0.9 * 2000 * 1.5 = 2700.
    const float magnitude = (1.0f - d2 / (10.0f * r2)) * scImpulse * explosionScale * (1.0f + ClMathUtil::randf());
    body->applyImpulse(push * magnitude, point);
}

void QzPushPieces(const ClLinkedList& pieces, const ClVector3d& explosionPosition, float explosionRadius,
                  float explosionScale)
{
    // Pieces out of reach use no random draws, so list order and reach both affect which draws a
    // piece gets.
    for (ClListElement* e = pieces.getFirstElement(); e; e = e->mpNext)
    {
        const ClPropPiece* piece = static_cast<const ClPropPiece*>(e);
        if (piece->mpBody)
        {
            applyExplosionImpulse(piece->mpBody, piece->mRadius, piece->mLocalOffset, explosionPosition,
                                  explosionRadius, explosionScale);
        }
    }
}
