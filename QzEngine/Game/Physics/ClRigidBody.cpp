/*
 * Moves a rigid body under forces, impulses and contacts. Collisions change its velocity at once
 * and note the contact normals, which the next simulate() uses to judge whether the body is at
 * rest and then discards. Angular momentum is the quantity that is integrated; angular velocity
 * and the world inverse inertia are derived from it and the orientation, so
 * computeAuxiliaryQuantities() has to follow a change to either. Forces add up until clearForces()
 * or until the body comes to rest, as simulate() does not otherwise reset them.
 */
#include "QzEngine/Game/Physics/ClRigidBody.h"

#include <cmath>

namespace
{
constexpr float scMaxForceFactor = 1000.0f;
constexpr float scMaxStepForceFactor = 300.0f;
constexpr float scMaxStepTorqueFactor = 12.566371f;
constexpr float scMaxSpeed = 300.0f;
// The square of scMaxSpeed, which spares the test a square root; the two have to change together,
// as do the angular pair below.
constexpr float scMaxSpeedSquared = 90000.0f;
constexpr float scMaxAngularSpeed = 12.566371f;
constexpr float scMaxAngularSpeedSquared = 157.91368f;
// Cancels the closing speed and gives back a tenth of it: without friction, a contact closing at
// 10 leaves at 1.
constexpr float scImpulseFactor = -1.1f;
constexpr float scWallBias = 0.3f;
constexpr float scStillSpeedSquared = 2.25f;
constexpr float scStillAngularSpeedSquared = 0.25f;
constexpr float scSupportForceSquared = 0.0001f;
// A contact supports the body when its normal lies within about 27.6 degrees of directly opposing
// the force.
constexpr float scSupportCosine = -0.886f;
constexpr float scRestTime = 0.5f;

const ClVector3d scZero(0.0f, 0.0f, 0.0f);

float lengthSquared(const ClVector3d& v)
{
    return dotProduct3d(v, v);
}

bool isZero(const ClVector3d& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

ClVector3d scaledTo(const ClVector3d& v, float length)
{
    const float current = v.magnitude3d();
    return current > 0.0f ? v * (length / current) : v;
}

// Rows (0, wz, -wy), (-wz, 0, wx), (wy, -wx, 0): a row a times it is w x a.
ClMatrix skew(const ClVector3d& w)
{
    return ClMatrix(0.0f, w.z, -w.y, 0.0f, -w.z, 0.0f, w.x, 0.0f, w.y, -w.x, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}
} // namespace

void ClRigidBody::init(float mass, const ClMatrix& bodyInertiaTensor, const ClMatrix& world, ClVector3d velocity)
{
    mFrame.mAngularMomentum = scZero;
    mFrame.mForce = scZero;
    mFrame.mTorque = scZero;
    mFrame.mAngularVelocity = scZero;
    mNumStaticContacts = 0;
    mbRestingPending = false;
    mMass = mass;
    ClMatrix inertia = bodyInertiaTensor * mass;
    // Scaling by mass touched this element too. At 1, with the rest of the fourth row and column
    // zero, it keeps the matrix invertible without affecting the 3x3 part.
    inertia._44 = 1.0f;
    inertia.inverse();
    mInverseBodyInertiaTensor = inertia;
    mLinearDampingFactor = 0.0f;
    mAngularDampingFactor = 0.05f;
    // Needs the inverse inertia and the angular momentum in place, because it derives the world
    // quantities from them.
    setMatrix(world);
    mFrame.mVelocity = velocity;
    // The timer starts at the threshold, so a slow, supported body is at rest from its first step,
    // while a fast one has the timer reset.
    mRestingTime = scRestTime;
    mbResting = true;
    computeAuxiliaryQuantities();
}

void ClRigidBody::setMatrix(ClMatrix world)
{
    mFrame.mPosition = world.getTranslation();
    mFrame.mOrientation.loadIdentity();
    mFrame.mOrientation.setAxes(world.getRow0(), world.getRow1(), world.getRow2());
    computeAuxiliaryQuantities();
}

ClMatrix ClRigidBody::getMatrix() const
{
    ClMatrix m = mFrame.mOrientation;
    m._41 = mFrame.mPosition.x;
    m._42 = mFrame.mPosition.y;
    m._43 = mFrame.mPosition.z;
    return m;
}

ClVector3d ClRigidBody::pointVelocity(const ClVector3d& point) const
{
    return mFrame.mVelocity + crossProduct3d(mFrame.mAngularVelocity, point - mFrame.mPosition);
}

// The cap applies to each call, not to the sum, which clampForces() limits later. Torque is taken
// from the capped force so that the two agree.
void ClRigidBody::addForce(ClVector3d force, ClVector3d point)
{
    const float limit = scMaxForceFactor * mMass;
    if (force.magnitude3d() >= limit)
    {
        force = scaledTo(force, limit);
    }
    mFrame.mForce += force;
    mFrame.mTorque += crossProduct3d(point - mFrame.mPosition, force);
}

void ClRigidBody::clearForces()
{
    mFrame.mForce = scZero;
    mFrame.mTorque = scZero;
}

void ClRigidBody::applyImpulse(ClVector3d impulse, ClVector3d point)
{
    if (!hasMass())
    {
        return;
    }
    mFrame.mVelocity += impulse * (1.0f / mMass);
    mFrame.mAngularMomentum += crossProduct3d(point - mFrame.mPosition, impulse);
    // Updated at once so that a further collision in the same step sees the new spin. The
    // orientation has not changed, so the inverse inertia still holds.
    mFrame.mAngularVelocity = mFrame.mInverseWorldInertiaTensor.transform3x3(mFrame.mAngularMomentum);
    clampMotion();
}

// Only the normal is kept, and contacts beyond scMaxStaticContacts are ignored.
void ClRigidBody::addStaticContact(ClVector3d, ClVector3d normal, float)
{
    if (mNumStaticContacts < scMaxStaticContacts)
    {
        mStaticContacts[mNumStaticContacts++].vn = normal;
    }
}

// Its dot product with the normal is how readily the body gives way at the point by turning, which
// adds to 1 / mass in the impulse denominator.
ClVector3d ClRigidBody::leverTerm(ClVector3d point, const ClVector3d& normal) const
{
    const ClVector3d r = point - mFrame.mPosition;
    return crossProduct3d(mFrame.mInverseWorldInertiaTensor.transform3x3(crossProduct3d(r, normal)), r);
}

namespace
{
// The restitution impulse along n for relative velocity v and the summed
// denominator, with friction against the tangential part of v. The
// denominator is worked out only for a contact that closes.
template <typename Denominator>
ClVector3d impulse(ClVector3d v, const ClVector3d& n, const Denominator& denominatorOf, float friction)
{
    const float vn = dotProduct3d(n, v);
    // Zero or positive means the surfaces are not approaching, so no impulse is needed.
    if (vn >= 0.0f)
    {
        return scZero;
    }
    const float denominator = denominatorOf();
    if (!(denominator > 0.0f))
    {
        return scZero;
    }
    ClVector3d j = n * (scImpulseFactor * vn / denominator);
    if (!isZero(v))
    {
        const ClVector3d u = scaledTo(v, 1.0f);
        // t is left unnormalised, so friction fades as the hit becomes head-on. For v = (3, 0, -4)
        // and n = (0, 0, 1), u is (0.6, 0, -0.8) and t is (0.6, 0, 0); with friction 0.5 and a
        // normal impulse of 10, j gains -3 along x.
        const ClVector3d t = u - n * dotProduct3d(n, u);
        j += t * (-friction * j.magnitude3d());
    }
    return j;
}
} // namespace

ClVector3d ClRigidBody::wallCollisImpulse(ClVector3d point, ClVector3d normal, float friction) const
{
    if (!hasMass())
    {
        return scZero;
    }
    ClVector3d v = pointVelocity(point);
    if (!isZero(v))
    {
        // Adds 0.3 of closing speed, so a point sliding along the wall or leaving it slowly still
        // gets a push: leaving at 0.2 is treated as closing at 0.1. A point exactly at rest is
        // exempt.
        v = v - normal * scWallBias;
    }
    return impulse(
        v, normal, [&] { return 1.0f / mMass + dotProduct3d(normal, leverTerm(point, normal)); }, friction);
}

// Returns the impulse for this body only. bodyCollis() leaves the other one unchanged, so its
// share is up to the caller.
ClVector3d ClRigidBody::bodyCollisImpulse(const ClRigidBody* other, ClVector3d point, ClVector3d normal,
                                          float friction) const
{
    if (!hasMass() || !other || !other->hasMass())
    {
        return scZero;
    }
    const ClVector3d v = pointVelocity(point) - other->pointVelocity(point);
    const auto denominator = [&]
    {
        return 1.0f / mMass + dotProduct3d(normal, leverTerm(point, normal)) + 1.0f / other->mMass +
               dotProduct3d(normal, other->leverTerm(point, normal));
    };
    return impulse(v, normal, denominator, friction);
}

bool ClRigidBody::wallCollis(ClVector3d point, ClVector3d normal, float friction)
{
    // Recorded even when no impulse follows, because a body lying still on the wall needs this
    // normal to count as supported.
    addStaticContact(point, normal, 0.0f);
    const ClVector3d j = wallCollisImpulse(point, normal, friction);
    if (isZero(j))
    {
        return false;
    }
    applyImpulse(j, point);
    return true;
}

bool ClRigidBody::bodyCollis(const ClRigidBody* other, ClVector3d point, ClVector3d normal, float friction)
{
    // Only a resting body counts as support, so a stack settles from the bottom up.
    if (other && other->mbResting)
    {
        addStaticContact(point, normal, 0.0f);
    }
    const ClVector3d j = bodyCollisImpulse(other, point, normal, friction);
    if (isZero(j))
    {
        return false;
    }
    applyImpulse(j, point);
    return true;
}

void ClRigidBody::computeAuxiliaryQuantities()
{
    // With row vectors this product takes a vector into body space, applies the inverse inertia
    // there and brings it back. The transpose stands in for the inverse, which requires an
    // orthonormal orientation.
    ClMatrix world = mFrame.mOrientation;
    world.transpose();
    world.multMatrix(mInverseBodyInertiaTensor);
    world.multMatrix(mFrame.mOrientation);
    mFrame.mInverseWorldInertiaTensor = world;
    mFrame.mAngularVelocity = world.transform3x3(mFrame.mAngularMomentum);
}

void ClRigidBody::clampForces(float dt)
{
    if (!(dt > 0.0f))
    {
        return;
    }
    // Lets one step change the speed by at most 300. For mass 2 and dt 0.5 the limit is 1200, and
    // 1200 / 2 * 0.5 = 300.
    const float forceLimit = scMaxStepForceFactor * mMass / dt;
    if (mFrame.mForce.magnitude3d() > forceLimit)
    {
        mFrame.mForce = scaledTo(mFrame.mForce, forceLimit);
    }
    const float torqueLimit = scMaxStepTorqueFactor * mMass / dt;
    if (mFrame.mTorque.magnitude3d() > torqueLimit)
    {
        mFrame.mTorque = scaledTo(mFrame.mTorque, torqueLimit);
    }
}

void ClRigidBody::clampMotion()
{
    if (lengthSquared(mFrame.mVelocity) > scMaxSpeedSquared)
    {
        mFrame.mVelocity = scaledTo(mFrame.mVelocity, scMaxSpeed);
    }
    const float angular = mFrame.mAngularVelocity.magnitude3d();
    if (angular * angular > scMaxAngularSpeedSquared)
    {
        const float factor = scMaxAngularSpeed / angular;
        // Both are scaled by the same factor, otherwise the next recalculation from the momentum
        // would bring the excess spin back.
        mFrame.mAngularVelocity = mFrame.mAngularVelocity * factor;
        mFrame.mAngularMomentum = mFrame.mAngularMomentum * factor;
    }
}

// A body may rest when it is slow and either feels next to no force or has a contact opposing that
// force. This has to hold for more than scRestTime without a break: from zero, at dt 0.25, the
// timer reads 0.25, 0.5, 0.75 and the third step brings rest.
void ClRigidBody::updateResting(float dt)
{
    bool pending = !(lengthSquared(mFrame.mVelocity) > scStillSpeedSquared ||
                     lengthSquared(mFrame.mAngularVelocity) > scStillAngularSpeedSquared);
    if (pending && lengthSquared(mFrame.mForce) > scSupportForceSquared)
    {
        const ClVector3d f = scaledTo(mFrame.mForce, 1.0f);
        bool supported = false;
        for (int i = 0; i < mNumStaticContacts && !supported; ++i)
        {
            // For a force straight down, a level floor gives -1 and supports the body; a 45 degree
            // slope gives about -0.707 and does not.
            supported = dotProduct3d(f, mStaticContacts[i].vn) < scSupportCosine;
        }
        pending = supported;
    }
    mbRestingPending = pending;
    mRestingTime = pending ? mRestingTime + dt : 0.0f;
    mbResting = mRestingTime > scRestTime;
    if (mbResting)
    {
        mFrame.mForce = scZero;
        mFrame.mTorque = scZero;
        mFrame.mVelocity = scZero;
        mFrame.mAngularMomentum = scZero;
        mFrame.mAngularVelocity = scZero;
    }
    // Contacts count for a single step; collisions have to report them again before the next one.
    mNumStaticContacts = 0;
}

void ClRigidBody::simulate(float dt)
{
    if (!hasMass())
    {
        return;
    }
    // Judges rest before anything moves, so a resting body enters the integration with force and
    // speed at zero.
    updateResting(dt);
    clampForces(dt);
    const ClVector3d force = mFrame.mForce;
    const ClVector3d torque = mFrame.mTorque;
    const ClVector3d f = force - mFrame.mVelocity * (mLinearDampingFactor * mMass);
    const ClVector3d t = torque - mFrame.mAngularVelocity * (mAngularDampingFactor * mMass);
    const ClVector3d a = f * (1.0f / mMass);
    const ClVector3d alpha = mFrame.mInverseWorldInertiaTensor.transform3x3(t);
    const ClVector3d omega = mFrame.mAngularVelocity;

    // Uses the velocity from before the step, so it has to precede the next line. With speed 2,
    // acceleration 4 and dt 0.5 the body moves 1 + 0.5 = 1.5.
    mFrame.mPosition += mFrame.mVelocity * dt + a * (0.5f * dt * dt);
    mFrame.mVelocity += a * dt;

    const ClMatrix r0 = mFrame.mOrientation;
    ClMatrix spin = r0;
    // Multiplying by the skew matrix turns each axis row into its rate of change under the spin,
    // so the orientation can be advanced with the same second-order formula as the position.
    spin.multMatrix(skew(omega));
    ClMatrix accel = r0;
    accel.multMatrix(skew(alpha));
    mFrame.mOrientation = r0 + spin * dt + accel * (0.5f * dt * dt);
    mFrame.mOrientation._44 = 1.0f;

    mFrame.mAngularMomentum += t * dt;
    // The sum above leaves the axes slightly stretched and skewed. They are squared up first
    // because the next call relies on an orthonormal orientation and on the new momentum.
    mFrame.mOrientation.orthonormalize();
    computeAuxiliaryQuantities();
    mFrame.mForce = force;
    mFrame.mTorque = torque;
    // Comes last so that it limits the speeds this step produced.
    clampMotion();
}
