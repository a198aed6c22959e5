/*
 * Moves the projectiles that are hit-tested as a point or a ball. calculateTrajectory sets the
 * first velocity or path, updatePosition saves the old position in mLastPos and steps forward, and
 * checkCollision tests the stretch between the two. The variants replace the steering: homing,
 * leading the target, speeding up or following a spline; the sphere keeps the straight launch and
 * adds a radius. A deflection gives a new velocity and drops the target, after which a seeker
 * flies straight on.
 */
#include "Tarvo/GameObjs/Projectile/ClPointProjectile.h"

#include <cmath>

#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"

const ClRTTI ClPointProjectile::msRTTI = {"ClPointProjectile", &ClProjectileObj::msRTTI};
// The second field links each variant to its parent's entry. Only the address is stored, so the
// order in which these objects are initialised does not matter.
const ClRTTI ClPointSeekerProjectile::msRTTI = {"ClPointSeekerProjectile", &ClPointProjectile::msRTTI};
const ClRTTI ClPointPredictProjectile::msRTTI = {"ClPointPredictProjectile", &ClPointProjectile::msRTTI};
const ClRTTI ClSurgeProjectile::msRTTI = {"ClSurgeProjectile", &ClPointProjectile::msRTTI};
const ClRTTI ClSplineProjectile::msRTTI = {"ClSplineProjectile", &ClPointProjectile::msRTTI};
const ClRTTI ClSphereProjectile::msRTTI = {"ClSphereProjectile", &ClPointProjectile::msRTTI};

namespace
{
constexpr float scPi = 3.14159265358979f;
constexpr float scSurgeStartSpeed = 2.0f;
constexpr float scSplineOffsetRange = 20.0f;



} // namespace

ClPointProjectile::ClPointProjectile()
{
    mpRTTI = &msRTTI;
}

ClVector3d ClPointProjectile::seekAimPoint() const
{
    // Worked out afresh on each call, so a seeker that asks every step follows a moving target.
    if (ClAttributeObj* const target = getTargetObj())
    {
        return ClActionUtils::getProjectileTarget(target);
    }
    // Forward is the local -Y axis, so a range of 30 gives a point 30 units ahead in an unscaled
    // matrix.
    return mLocation.mMatrix.transform4x3({0.0f, -mRange, 0.0f});
}

bool ClPointProjectile::setup(ClAttributeObj* pFirer, const ClMatrix& startMat, ClAttributeObj* pTargetObj,
                              const ClProjectileRecord* pProjRecord, ClPropAsset* pMissileAsset,
                              float missileAssetScale, float overrideSpeed, float overrideRange,
                              int overrideFactionId, ClTextureAsset* pDecalTexture, float fDecalSize,
                              float fDecalLiveTime, float fDecalFadeTime)
{
    if (!ClProjectileObj::setup(pFirer, startMat, pTargetObj, pProjRecord, pMissileAsset, missileAssetScale,
                                overrideSpeed, overrideRange, overrideFactionId, pDecalTexture, fDecalSize,
                                fDecalLiveTime, fDecalFadeTime))
    {
        return false;
    }
    startFlyParticle();
    return true;
}

bool ClPointProjectile::calculateTrajectory()
{
    mStartPos = mLocation.mPosition;
    mLastPos = mStartPos;
    // The first argument is what sets this launch apart from ClPointPredictProjectile's, which
    // passes true.
    return launchTowardsDestination(false, mDestPos, mInitialVelocity, mVelocity);
}

void ClPointProjectile::updatePosition(float dt)
{
    mLastPos = mLocation.mPosition;
    if (mState == STATE_ATTACHED)
    {
        return;
    }
    // The vertical speed comes from the whole elapsed time: 5 upwards under a gravity of 10 is 0
    // after half a second. The position is still summed step by step, so the arc depends slightly
    // on dt.
    mVelocity.z = mInitialVelocity.z - mpProjectileRecord->mGravity * mTimeElapsed;
    setOrientationFromVelocity(mLocation.mPosition + dt * mVelocity, unitOf(mVelocity));
}

bool ClPointProjectile::checkCollision(float dt)
{
    return checkPointCollision(dt, mLastPos, mLocation.mPosition);
}

void ClPointProjectile::handleCollision(float, ClCollisionArg& arg)
{
    handlePointCollision(arg, true);
}

void ClPointProjectile::deflect(const ClVector3d& collisionNormal, float deltaRatio)
{
    ClProjectileObj::deflect(collisionNormal, deltaRatio);
    const float speed = (mVelocity).magnitude3d();
    // deltaRatio is the fraction of the last step travelled before the hit. From x = 2 to x = 6
    // with a ratio of 0.25, contact is at x = 3.
    const ClVector3d contact = mLastPos + deltaRatio * (mLocation.mPosition - mLastPos);
    calculateDeflectedVelocity(mVelocity, collisionNormal, mInitialVelocity);
    setOrientationFromVelocity(contact, mInitialVelocity);
    // updatePosition multiplies gravity by this clock, so an old value would pull the projectile
    // down at once after the bounce.
    mTimeElapsed = 0.0f;
    const float dampen = mpProjectileRecord->mInitialDampen;
    if (dampen > 0.0f)
    {
        mInitialVelocity = (speed / dampen) * mInitialVelocity;
    }
    mVelocity = mInitialVelocity;
    clearTargetObj();
}

ClPointSeekerProjectile::ClPointSeekerProjectile()
{
    // The base constructor has already stored its own entry, so this assignment must follow it for
    // the object to report its real class.
    mpRTTI = &msRTTI;
}

bool ClPointSeekerProjectile::calculateTrajectory()
{
    mLastPos = mLocation.mPosition;
    mVelocity = mSpeed * unitOf(seekAimPoint() - mLocation.mPosition);
    return isFinite(mVelocity);
}

void ClPointSeekerProjectile::updatePosition(float dt)
{
    const ClVector3d position = mLocation.mPosition;
    mLastPos = position;
    if (getTargetObj())
    {
        const ClVector3d c = unitOf(mVelocity);
        const ClVector3d toAim = seekAimPoint() - position;
        const ClVector3d d = unitOf(toAim);
        // The velocity is left as it is, so the projectile carries on in its last direction.
        if ((toAim).magnitude3d() < mpProjectileRecord->mSeekOffDist)
        {
            // Homing ends for good.
            clearTargetObj();
        }
        else
        {
            // Rounding can push the dot product of two unit vectors just past 1, where acos
            // returns NaN; hence the clamp.
            const float cosine = c.x * d.x + c.y * d.y + c.z * d.z;
            const float angle = std::fabs(std::acos(cosine > 1.0f ? 1.0f : cosine < -1.0f ? -1.0f : cosine));
            // The rate is in degrees per second: 90 with a dt of 0.1 allows 9 degrees, about 0.157
            // radians.
            const float maxTurn = mpProjectileRecord->mMaxTurnRate * dt * scPi / 180.0f;
            ClVector3d direction = d;
            if (angle > maxTurn)
            {
                // A plain blend, not renormalised: the seeker slows while it turns.
                const float t = maxTurn / angle;
                // For a 90 degree turn with t at 0.5 the blend is about 0.71 long, so this step
                // runs at 71 percent of mSpeed. The loss does not build up, as the next step
                // starts from a unit vector again.
                direction = (1.0f - t) * c + t * d;
            }
            mVelocity = mSpeed * direction;
            setOrientationFromVelocity(position, direction);
        }
    }
    // Runs with or without a target; once the target is cleared this is plain straight flight.
    setPosition(position + dt * mVelocity);
}

void ClPointSeekerProjectile::deflect(const ClVector3d& collisionNormal, float deltaRatio)
{
    ClPointProjectile::deflect(collisionNormal, deltaRatio);
    // With its target cleared, nothing in updatePosition would give a stopped seeker speed again,
    // so it is ended here.
    if ((mVelocity).magnitude3d() == 0.0f)
    {
        setDone();
    }
}

ClPointPredictProjectile::ClPointPredictProjectile()
{
    mpRTTI = &msRTTI;
}

bool ClPointPredictProjectile::calculateTrajectory()
{
    mStartPos = mLocation.mPosition;
    mLastPos = mStartPos;
    return launchTowardsDestination(true, mDestPos, mInitialVelocity, mVelocity);
}

ClSurgeProjectile::ClSurgeProjectile()
{
    mpRTTI = &msRTTI;
}

bool ClSurgeProjectile::calculateTrajectory()
{
    mLastPos = mLocation.mPosition;
    ClVector3d aim = seekAimPoint();
    getInaccurateDest(mLocation.mPosition, aim, aim);
    // Only a direction for now: updatePosition applies mSpeed, which starts low whatever speed was
    // set before.
    mVelocity = unitOf(aim - mLocation.mPosition);
    mSpeed = scSurgeStartSpeed;
    return isFinite(mVelocity);
}

void ClSurgeProjectile::updatePosition(float dt)
{
    mLastPos = mLocation.mPosition;
    const ClVector3d d = unitOf(mVelocity);
    if (mSpeed < mpProjectileRecord->mSpeed)
    {
        // The last step may pass the record's speed: it is not clamped.
        mSpeed += dt * mSpeed * mSpeed * 0.25f;
    }
    mVelocity = mSpeed * d;
    setPosition(mLocation.mPosition + dt * mVelocity);
}

ClSplineProjectile::ClSplineProjectile() : mTimeElapsed(0.0f), mHasCollided(false)
{
    mpRTTI = &msRTTI;
    mSpline.initialize();
    for (ClVector3d& p : maPoints)
    {
        p = {0.0f, 0.0f, 0.0f};
    }
}

bool ClSplineProjectile::calculateTrajectory()
{
    const ClVector3d position = mLocation.mPosition;
    mLastPos = position;
    const ClVector3d aim = seekAimPoint();
    getInaccurateDest(position, aim, mDestPos);
    // From here on the range is the distance to the exact aim point, which updatePosition uses to
    // time the flight. seekAimPoint must run first, because without a target it reads the old
    // range.
    mRange = (aim - position).magnitude3d();
    // Written as a negation so that a NaN range is caught too. Setting mHasCollided sends
    // updatePosition down its straight branch.
    if (!(mRange > 0.0f))
    {
        // No path to curve along: straight ahead at its speed.
        mVelocity = mSpeed * unitOf(mLocation.mMatrix.transform3x3({0.0f, -1.0f, 0.0f}));
        mHasCollided = true;
        mTimeElapsed = 0.0f;
        return isFinite(mVelocity);
    }
    setupSpline(position, mDestPos);
    return isFinite(mDestPos);
}

void ClSplineProjectile::setupSpline(const ClVector3d& pos, const ClVector3d& dest)
{
    const ClVector3d step = (1.0f / mRange) * (dest - pos);
    maPoints[0] = pos;
    maPoints[3] = dest;
    for (int i = 1; i <= 2; ++i)
    {
        ClVector3d offset{0.0f, 0.0f, 0.0f};
        // Short paths get no sideways offset. On longer ones it lies along world X and Z, and the
        // random flip reverses both parts together.
        if (mRange > scSplineOffsetRange)
        {
            const float a = QzRandf();
            const float b = QzRandf();
            offset = {10.0f * b, 0.0f, 6.0f * a};
            if (QzRandf() < 0.5f)
            {
                offset = -1.0f * offset;
            }
        }
        maPoints[i] = pos + (mRange / 4.0f - float(i)) * step + offset;
        ClCollisionArg arg;
        // Each leg starts at the previous point, which may itself have been pulled back, so the
        // points must be handled in order.
        arg.setSegment(maPoints[i - 1], maPoints[i]);
        arg.mObjectInclusionMask = 8;
        arg.mObjectExclusionMask = 0x100000;
        arg.mExclusionFlagMask = 4;
        arg.mInclusionFlagMask = 0xFFFFFFFFu;
        ClCollisionManager::smManager.isPointCollisionAll(arg);
        // A hit halfway along the leg, with a ratio of 0.5, leaves the point midway between the
        // previous point and its planned place.
        if (arg.mIsCollision)
        {
            // Pulled back to the obstacle.
            maPoints[i] = maPoints[i - 1] + arg.mDeltaRatio * arg.mDelta;
        }
    }
    mSpline.setSpline(4, maPoints);
    mTimeElapsed = 0.0f;
}

void ClSplineProjectile::updatePosition(float dt)
{
    mTimeElapsed += dt;
    mLastPos = mLocation.mPosition;
    // The fraction of the path flown: at speed 20 over a range of 40 it is 0.5 after one second
    // and 1 after two. A range of zero gives -1, which selects straight flight.
    const float t = mRange > 0.0f ? mTimeElapsed * mSpeed / mRange : -1.0f;
    ClVector3d p{0.0f, 0.0f, 0.0f};
    if (t >= 0.0f && t <= 1.0f && !mHasCollided)
    {
        p = mSpline.getPointAlongPath(t);
        // Taken from the distance actually moved, so when the curve ends the straight branch
        // carries on in the same direction at the same speed.
        mVelocity = (1.0f / dt) * (p - mLastPos);
    }
    else
    {
        p = mLastPos + dt * mVelocity;
    }
    setOrientationFromVelocity(p, unitOf(mVelocity));
}

void ClSplineProjectile::handleCollision(float dt, ClCollisionArg& arg)
{
    ClPointProjectile::handleCollision(dt, arg);
    // Without this the next update would return to the curve and overwrite a deflected velocity.
    mHasCollided = true;
}

ClSphereProjectile::ClSphereProjectile() : mStartRadius(1.0f), mRadiusGrowthRate(0.0f), mLastRadius(1.0f)
{
    mpRTTI = &msRTTI;
}

bool ClSphereProjectile::setup(ClAttributeObj* pFirer, const ClMatrix& startMat, ClAttributeObj* pTargetObj,
                               const ClProjectileRecord* pProjRecord, ClPropAsset* pMissileAsset,
                               float missileAssetScale, float overrideSpeed, float overrideRange, int overrideFactionId,
                               ClTextureAsset* pDecalTexture, float fDecalSize, float fDecalLiveTime,
                               float fDecalFadeTime)
{
    if (!ClPointProjectile::setup(pFirer, startMat, pTargetObj, pProjRecord, pMissileAsset, missileAssetScale,
                                  overrideSpeed, overrideRange, overrideFactionId, pDecalTexture, fDecalSize,
                                  fDecalLiveTime, fDecalFadeTime))
    {
        return false;
    }
    // The ball starts at the record's radius; mLastRadius is the one that grows and is passed to
    // the hit test.
    mStartRadius = pProjRecord->mSphereProjectileRadius;
    mLastRadius = mStartRadius;
    mRadiusGrowthRate = pProjRecord->mSphereProjectileGrowthRate;
    return true;
}

bool ClSphereProjectile::checkCollision(float dt)
{
    return checkPointCollision(dt, mLastPos, mLocation.mPosition, true, mLastRadius);
}

void ClSphereProjectile::updatePosition(float dt)
{
    ClPointProjectile::updatePosition(dt);
    // Growth is linear: a radius of 1 with a rate of 2 is 2 after half a second. It goes on while
    // the projectile is attached, since only the base's movement stops then.
    mLastRadius += dt * mRadiusGrowthRate;
}

void ClPointProjectile::orientMissileBody(ClMatrix& orientationMat)
{
    // A missing record or a rotation speed of zero falls back to the base orientation.
    if (mpProjectileRecord && mpProjectileRecord->mRotationSpeed != 0.0f)
    {
        orientSpinning(orientationMat, mbHasDeflected);
        return;
    }
    ClProjectileObj::orientMissileBody(orientationMat);
}
