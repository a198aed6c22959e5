// The projectile's flight: its tick, its orientation, the aim with its error
// and the target's predicted position, and the launch towards a destination.
// Leans on ClProjectileObjStrike.cpp for what a hit does.
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"

#include <cmath>
#include <cstring>

#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Physics/ClRigidBody.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClPickupManager.h"
#include "Tarvo/GameObjs/Prop/ClPropPiece.h"

namespace
{
// Steps a projectile through its states and works out how it is aimed, launched and posed. tick
// advances the clocks, may force the done state, runs the branch of the current state, and then
// brings the draw attribute and particle to the resulting place. launchTowardsDestination draws
// the aim errors, picks a destination, turns the object to it and solves the launch in the
// object's own frame, so the turn has to precede the change to world space. The orient methods
// only derive a pose for drawing and leave the world matrix alone.
constexpr float scPi = 3.14159265358979f;
constexpr float scPieceGravity = 32.7f;

ClVector3d cross(const ClVector3d& a, const ClVector3d& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
} // namespace

// The object flies along its local -Y, so the quarter turn about X lays the model's Z axis along
// the line of flight.
void ClProjectileObj::orientMissileBody(ClMatrix& orientationMat)
{
    orientationMat = mLocation.mMatrix;
    orientationMat.rotateLocal(scPi / 2.0f, 0.0f, 0.0f);
}

void ClProjectileObj::orientLongMissile(ClMatrix& orientationMat)
{
    if (mpProjectileRecord && mpProjectileRecord->mRotationSpeed != 0.0f)
    {
        orientSpinning(orientationMat, mbHasDeflected);
        return;
    }
    // The qualified call skips virtual dispatch, so an orientMissileBody override can use this
    // helper without calling itself again.
    ClProjectileObj::orientMissileBody(orientationMat);
    if (mState == STATE_ATTACHED)
    {
        // After the base turn, local Z is the missile's long axis, so a length of 2 moves the
        // model by -1 along it.
        orientationMat.translateLocal(0.0f, 0.0f, -0.5f * getLength());
    }
}

void ClProjectileObj::orientSpinning(ClMatrix& orientationMat, bool deflected) const
{
    orientationMat = mLocation.mMatrix;
    if (mState == STATE_ATTACHED)
    {
        orientationMat.translateLocal(0.0f, 0.5f, 0.0f);
        orientationMat.rotateLocal(-3.0f * scPi / 4.0f, 0.0f, 0.0f);
    }
    else if (deflected)
    {
        orientationMat.rotateLocal(scPi, scPi, 0.0f);
    }
    else
    {
        // At a rotation speed of 10, 0.3 seconds give 1.57 - 3 = -1.43, and 0.5 seconds give
        // -3.43, which wraps to 2.85. A single wrap is enough, as an angle still outside the range
        // means the same pose.
        float angle = scPi / 2.0f - mTimeElapsed * mpProjectileRecord->mRotationSpeed;
        if (angle > scPi)
        {
            angle -= 2.0f * scPi;
        }
        else if (angle <= -scPi)
        {
            angle += 2.0f * scPi;
        }
        orientationMat.rotateLocal(angle, 0.0f, scPi);
        // Coming after the rotation, the shift follows the turned axes, so the model swings around
        // the projectile's position instead of turning on its own origin.
        orientationMat.translateLocal(0.0f, 0.0f, 0.5f);
    }
}

// Both clocks run in every state, so an attached or stuck projectile also ends by its life time.
// Forcing the done state before the switch lets its clean-up run in this same tick.
void ClProjectileObj::tick(float dt)
{
    mTimeElapsed += dt;
    mTotalTimeElapsed += dt;
    if (mTotalTimeElapsed > mMaxLifeTime)
    {
        setDone();
    }
    // The record's flag is tested first, so the grace time runs down only for projectiles that ask
    // for it.
    if (mpProjectileRecord->mbDestroyOnFrustumExit && !checkFrustumVisibility(dt))
    {
        setDone();
    }
    switch (mState)
    {
    case STATE_FLYING:
        // The move comes before the collision test, so the test sees the step just made.
        updatePosition(dt);
        updateAudio();
        if (checkCollision(dt))
        {
            // getFirer is used because a dynamic firer may have gone during the flight.
            if (ClAttributeObj* const firer = getFirer())
            {
                ClMsgProjectileStrike msg;
                msg.setReceiver(firer);
                msg.mStrikePosition = mLocation.mPosition;
                firer->handleMessage(&msg);
            }
        }
        break;
    case STATE_SECONDARY_DELAY:
        mTimer -= dt;
        if (mTimer <= 0.0f)
        {
            endParticle(true);
            if (mpProjectileRecord->mSecondaryDurationParticleId != 0)
            {
                mParticleHandle = static_cast<int>(startParticle(mpProjectileRecord->mSecondaryDurationParticleId));
            }
            mState = STATE_SECONDARY_ENDURE;
            mTimer = mpProjectileRecord->mSecondaryDuration;
            // Zero makes the first damage pulse fall on the first tick of the enduring state.
            mDamageTimer = 0.0f;
        }
        break;
    case STATE_SECONDARY_ENDURE:
        mDamageTimer -= dt;
        mTimer -= dt;
        if (mDamageTimer <= 0.0f)
        {
            const ClAttackRecord* const attack =
                ClAttackDB::instance().getRecord(static_cast<unsigned int>(mpProjectileRecord->mSecondaryAttackId));
            // Without an attack record there is no damage, but the particle and the duration run
            // on as usual.
            if (attack)
            {
                ClSphereFindArg arg;
                arg.mPosition = mLocation.mPosition;
                arg.mRadius = attack->mAOERadius;
                arg.mMask = 15;
                ClCollisionManager::smManager.findObjectsSphere(arg);
                for (int i = 0; i < arg.mNumObjects; ++i)
                {
                    ClMsgStruckByDevice msg;
                    msg.mpInstigator = this;
                    msg.mDamage = attack->mAOEDamage;
                    msg.mpAttackRecord = attack;
                    msg.mAttackMask = static_cast<int>(attack->mAttackMask);
                    arg.mapObjects[i]->handleMessage(&msg);
                }
            }
            // The timer is reset rather than topped up, so a long tick gives one pulse, not
            // several. With ticks of 0.05 the 0.125 falls to 0.075, 0.025 and -0.025, so a pulse
            // comes every third tick.
            mDamageTimer = scSecondaryPulse;
        }
        // Tested after the pulse, so even a duration of zero deals damage once. The done branch
        // then runs on the next tick.
        if (mTimer <= 0.0f)
        {
            endParticle(true);
            mState = STATE_DONE;
        }
        break;
    case STATE_EXPLODED:
    {
        int k = 0;
        // The index advances for pieces without a body too, which keeps each piece matched to its
        // own sub-object matrix.
        for (ClListElement* e = mPieceList.getFirstElement(); e; e = e->mpNext, ++k)
        {
            auto* const piece = static_cast<ClPropPiece*>(e);
            ClRigidBody* const body = piece->mpBody;
            if (!body)
            {
                continue;
            }
            // Scaling by mass gives every piece the same fall, and applying the force at the
            // body's position adds no spin.
            body->addForce(ClVector3d(0.0f, 0.0f, -scPieceGravity * body->mMass), body->getPosition());
            body->simulate(dt);
            // Without this, the gravity of one step would still be there in the next and build up.
            body->clearForces();
            if (k < scMaxSubobjs)
            {
                ClMatrix m = body->getMatrix();
                // The body's pose is offset from the sub-object's origin, so the offset is taken
                // back out before the matrix is used for drawing.
                m.translateLocal(-piece->mLocalOffset.x, -piece->mLocalOffset.y, -piece->mLocalOffset.z);
                maSubobjMatrices[k] = m;
            }
        }
        break;
    }
    case STATE_DONE:
    {
        endParticle(mpProjectileRecord->mbDoSoftKillPFXOnDestroy);
        if (std::strcmp(mpProjectileRecord->mName, "FaerieFruit") == 0)
        {
            static const SYMBOL scFaerieFruit = QzMakeSymbol("Faerie Fruit Attracting Sprites");
            // The pickup is created from this object, so the projectile is first moved to the
            // recorded impact point when there is one.
            if (mbImpactPositionValid)
            {
                setPosition(mImpactPosition);
            }
            ClPickupManager::createPickup(this, scFaerieFruit);
        }
        mDone = true;
        break;
    }
    case STATE_ATTACHED:
    case STATE_STUCK:
        break;
    }
    // Done after the switch so that both the draw attribute and the particle get this tick's
    // position, not the last one.
    if (mpDrawAttrib)
    {
        mpDrawAttrib->setVisibilityMatrix(mLocation.mMatrix);
        mpDrawAttrib->mSectorIndex = mSectorIndex;
    }
    // The particle rides with the projectile.
    if (ClParticleObj* const particle =
            mParticleHandle ? ClParticleManager::getParticleObject(static_cast<unsigned int>(mParticleHandle)) : nullptr)
    {
        particle->setSectorIndex(mSectorIndex);
        particle->setMatrix(mLocation.mMatrix);
    }
}

void ClProjectileObj::getInaccuracy(float& heightError, float& rangeError) const
{
    if (!mpProjectileRecord)
    {
        heightError = 0.0f;
        rangeError = 0.0f;
        return;
    }
    const ClProjectileRecord& r = *mpProjectileRecord;
    // Height first: the draws keep their order.
    const float heightDraw = QzRandf();
    // The draw blends between the record's limits: with limits of -0.5 and 0.5, a draw of 0.75
    // gives 0.25.
    heightError = r.mHeightInaccuracyMin + (r.mHeightInaccuracyMax - r.mHeightInaccuracyMin) * heightDraw;
    const float rangeDraw = QzRandf();
    rangeError = r.mRangeInaccuracyMin + (r.mRangeInaccuracyMax - r.mRangeInaccuracyMin) * rangeDraw;
}

// The range error lengthens or shortens the line to the destination, while the height error counts
// from the destination's own height. From the origin to (3, 4, 0) with errors of 1 in range and
// 0.5 in height, the result is (3.6, 4.8, 0.5).
void ClProjectileObj::getInaccurateDest(const ClVector3d& start, const ClVector3d& dest,
                                        ClVector3d& inaccurateDest) const
{
    float heightError = 0.0f;
    float rangeError = 0.0f;
    getInaccuracy(heightError, rangeError);
    const ClVector3d delta = dest - start;
    const float d = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    const ClVector3d u = unitOf(delta);
    // Read before the result is written, because the result may be the same vector as the
    // destination.
    const float z = dest.z + heightError;
    inaccurateDest = start + (d + rangeError) * u;
    inaccurateDest.z = z;
}

// Finds the time at which a shot of constant speed meets the moving target, solving in the
// horizontal plane only. For a target at (10, 0) moving at (0, 3) and a speed of 5, a is -16, b is
// 0 and c is 100, so t is 2.5 and the meeting point is (10, 7.5). On false, `out` is untouched.
bool ClProjectileObj::getPredictedPosition(const ClVector3d& targetPosition, const ClVector3d& sourcePosition,
                                           const ClVector3d& targetVelocity, float speed, ClVector3d& out)
{
    const float dx = targetPosition.x - sourcePosition.x;
    const float dy = targetPosition.y - sourcePosition.y;
    const float a = targetVelocity.x * targetVelocity.x + targetVelocity.y * targetVelocity.y - speed * speed;
    const float b = 2.0f * (dx * targetVelocity.x + dy * targetVelocity.y);
    const float c = dx * dx + dy * dy;
    const float disc = b * b - 4.0f * a * c;
    // A target as fast as the shot makes a nearly zero and would divide by it below, so it counts
    // as unsolved.
    if (disc < 0.0f || std::fabs(a) <= 0.00001f)
    {
        return false;
    }
    const float root = std::sqrt(disc);
    const float t1 = (-b + root) / (2.0f * a);
    const float t2 = (-b - root) / (2.0f * a);
    float t = t1 > 0.0f ? t1 : 0.0f;
    // The earlier of the positive times wins; a negative root lies in the past.
    if (t2 > 0.0f && (t == 0.0f || t2 < t1))
    {
        t = t2;
    }
    if (t <= 0.0f)
    {
        return false;
    }
    out = {targetPosition.x + targetVelocity.x * t, targetPosition.y + targetVelocity.y * t,
           targetPosition.z + targetVelocity.z * t};
    return true;
}

// Mirrors the direction about the normal, which must have unit length. A velocity of (1, 0, -1) on
// a floor normal of (0, 0, 1) gives (0.707, 0, 0.707). The speed is lost, so the caller has to
// scale the result.
void ClProjectileObj::calculateDeflectedVelocity(const ClVector3d& velocity, const ClVector3d& collisionNormal,
                                                 ClVector3d& unitResult)
{
    const ClVector3d u = unitOf({-velocity.x, -velocity.y, -velocity.z});
    const float k = 2.0f * (collisionNormal.x * u.x + collisionNormal.y * u.y + collisionNormal.z * u.z);
    unitResult = unitOf(
        {collisionNormal.x * k - u.x, collisionNormal.y * k - u.y, collisionNormal.z * k - u.z});
}

void ClProjectileObj::setOrientationFromVelocity(const ClVector3d& position, const ClVector3d& velocity)
{
    const ClVector3d f = unitOf(velocity);
    const ClVector3d s = unitOf(cross(f, {0.0f, 0.0f, 1.0f}));
    // Built from the other two axes instead of taken as world up, so it tilts with a climbing shot
    // and stays at right angles to the flight.
    const ClVector3d w = unitOf(cross(s, f));
    ClMatrix m;
    m.loadIdentity();
    m._11 = s.x;
    m._12 = s.y;
    m._13 = s.z;
    m._21 = -f.x;
    m._22 = -f.y;
    m._23 = -f.z;
    m._31 = w.x;
    m._32 = w.y;
    m._33 = w.z;
    m._41 = position.x;
    m._42 = position.y;
    m._43 = position.z;
    setMatrix(m);
}

bool ClProjectileObj::isFinite(const ClVector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Besides its outputs this sets mMaxTravelTime and, in angle mode, mSpeed. A refused shot has
// already changed the heading and `destPos`, but not the two velocities.
bool ClProjectileObj::launchTowardsDestination(bool predict, ClVector3d& destPos, ClVector3d& initialVelocity,
                                               ClVector3d& velocity)
{
    const ClVector3d start = mLocation.mPosition;
    const float g = mpProjectileRecord->mGravity;
    const float angle = mpProjectileRecord->mAngle * scPi / 180.0f;
    float heightError = 0.0f;
    float rangeError = 0.0f;
    getInaccuracy(heightError, rangeError);
    float d = mRange;
    ClVector3d dest{0.0f, 0.0f, 0.0f};
    if (ClAttributeObj* const target = getTargetObj())
    {
        ClVector3d aim = ClActionUtils::getProjectileTarget(target);
        if (predict && target->isKindOf(&ClCharacterObj::msRTTI))
        {
            if (mSpeed < 0.0f)
            {
                const float unclamped = (aim - start).magnitude3d();
                // The intercept needs a speed that angle mode does not have yet, so the horizontal
                // one is worked out here. A distance of 20, gravity of 10 and 45 degrees give
                // 14.14 * 0.707 = 10. As mSpeed is now positive, the speed branch below finishes
                // the solution.
                mSpeed = std::fabs(std::sqrt(unclamped * g / std::sin(2.0f * angle)) * std::cos(angle));
            }
            ClVector3d intercept{0.0f, 0.0f, 0.0f};
            if (getPredictedPosition(aim, start, static_cast<ClCharacterObj*>(target)->mWorldVelocity, mSpeed,
                                     intercept))
            {
                aim = intercept;
            }
        }
        const ClVector3d u = unitOf(aim - start);
        d = (aim - start).magnitude3d();
        // The clamp precedes the error, so the error can pass the range: a target 45 away with a
        // range of 30 and an error of 2 puts the destination at 32.
        if (d > mRange)
        {
            d = mRange;
        }
        dest = start + (d + rangeError) * u;
        dest.z += heightError;
    }
    else
    {
        dest = mLocation.mMatrix.transform4x3({0.0f, -(mRange + rangeError), heightError});
    }
    destPos = dest;
    const ClVector3d u = unitOf(dest - start);
    float heading = std::atan2(u.x, -u.y);
    if (heading >= scPi)
    {
        heading -= 2.0f * scPi;
    }
    else if (heading <= -scPi)
    {
        heading += 2.0f * scPi;
    }
    // The launch velocity below is solved along local -Y and rotated by the object's matrix, so
    // the object must face the destination first.
    setHeading(heading);
    ClVector3d local{0.0f, 0.0f, 0.0f};
    if (mSpeed < 0.0f)
    {
        // Angle mode: the speed that carries the shot the distance at the record's angle.
        const float v = std::sqrt(d * g / std::sin(2.0f * angle));
        local = {0.0f, -v * std::cos(angle), v * std::sin(angle)};
        mSpeed = std::fabs(v * std::cos(angle));
        mMaxTravelTime = d / mSpeed;
    }
    else
    {
        const float t = d / mSpeed;
        mMaxTravelTime = t;
        // mSpeed is the horizontal speed, and the upward part is what reaches the destination's
        // height at time t. With d = 20, speed 10, gravity 10 and a rise of 2, t is 2 and the
        // upward speed (2 + 20) / 2 = 11.
        local = {0.0f, -mSpeed, (dest.z - start.z + 0.5f * g * t * t) / t};
    }
    // A solution that is not finite (sin 2a of 0 or below, a negative
    // radicand, a speed or a distance of 0) refuses the shot.
    if (!isFinite(local) || !std::isfinite(mMaxTravelTime) || !std::isfinite(mSpeed))
    {
        return false;
    }
    initialVelocity = mLocation.mMatrix.transform3x3(local);
    velocity = initialVelocity;
    // This replaces the matrix, so it has to follow the rotation of the local velocity above.
    setOrientationFromVelocity(start, unitOf(initialVelocity));
    return true;
}
