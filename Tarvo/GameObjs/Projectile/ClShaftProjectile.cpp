/*
 * Flies long missiles as two linked points, head and tail, each with its own velocity and clock.
 * calculateTrajectory() launches both ends alike, updatePosition() moves them and pulls them back
 * to the shaft's length, and checkCollision() sweeps the paths they have just covered, head first.
 * A deflection rewrites an end's initial velocity and restarts its clock, because the vertical
 * speeds are rebuilt from those two values. One subclass passes on whether either end has
 * deflected when it orients the body. The other holds the flight back until three timers for
 * rising, turning and sliding have run out, and only then launches.
 */
#include "Tarvo/GameObjs/Projectile/ClShaftProjectile.h"

#include <cmath>

#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"

// Each entry links to its parent's. The constructors set mpRTTI in turn, base first, so the most
// derived class has the last word.
const ClRTTI ClShaftProjectile::msRTTI = {"ClShaftProjectile", &ClProjectileObj::msRTTI};
const ClRTTI ClEndOverProjectile::msRTTI = {"ClEndOverProjectile", &ClShaftProjectile::msRTTI};
const ClRTTI ClShaftDelayedProjectile::msRTTI = {"ClShaftDelayedProjectile", &ClShaftProjectile::msRTTI};
const ClVector3d ClShaftDelayedProjectile::scOffsetVec{0.0f, 0.0f, 8.0f};

namespace
{
constexpr float scPi = 3.14159265358979f;
constexpr float scTailKeep = 0.9f;
constexpr float scTailGravity = 0.95f;



float wrapped(float angle)
{
    if (angle >= scPi)
    {
        return angle - 2.0f * scPi;
    }
    if (angle <= -scPi)
    {
        return angle + 2.0f * scPi;
    }
    return angle;
}

// The head is the matrix origin and the missile points along its negative Y axis, so the tail lies
// at +Y.
ClVector3d tailOf(const ClMatrix& m, float length)
{
    return m.transform4x3({0.0f, length, 0.0f});
}
} // namespace

ClShaftProjectile::ClShaftProjectile()
    : mTailPos{0.0f, 0.0f, 0.0f}, mLastTailPos{0.0f, 0.0f, 0.0f}, mInitialTailVelocity{0.0f, 0.0f, 0.0f},
      mTailVelocity{0.0f, 0.0f, 0.0f}, mTailTimeElapsed(0.0f),
      // Before the first hit, so that the tail reacts to it and to no later one.
      mFirstCollision(true)
{
    mpRTTI = &msRTTI;
}

// Launches the head and gives the tail the same velocity. When there is no launch solution it
// returns false before the tail's state or the fly particle is touched.
bool ClShaftProjectile::calculateTrajectory()
{
    mStartPos = mLocation.mPosition;
    mLastPos = mStartPos;
    if (!launchTowardsDestination(false, mDestPos, mInitialVelocity, mVelocity))
    {
        return false;
    }
    mTailPos = tailOf(mLocation.mMatrix, mpProjectileRecord->mLength);
    mLastTailPos = mTailPos;
    mInitialTailVelocity = mInitialVelocity;
    mTailVelocity = mInitialVelocity;
    mTailTimeElapsed = 0.0f;
    startFlyParticle();
    return true;
}

// The tail's clock is separate because each end restarts its own when it deflects. It advances
// first, so that the base tick already sees the new time.
void ClShaftProjectile::tick(float dt)
{
    mTailTimeElapsed += dt;
    ClProjectileObj::tick(dt);
}

void ClShaftProjectile::updatePosition(float dt)
{
    mLastPos = mLocation.mPosition;
    mLastTailPos = mTailPos;
    const float length = mpProjectileRecord->mLength;
    // An attached shaft is moved by its node, so the tail is merely read back from the matrix.
    if (mState == STATE_ATTACHED)
    {
        mTailPos = tailOf(mLocation.mMatrix, length);
        return;
    }
    const float g = mpProjectileRecord->mGravity;
    // Rebuilt from the initial speed, not accumulated, so a change of course must also reset
    // mInitialVelocity and mTimeElapsed. Starting at 20 with gravity 30, the head has 5 left after
    // 0.5 seconds and the tail 5.75.
    mVelocity.z = mInitialVelocity.z - g * mTimeElapsed;
    // The tail keeps 90 % of its horizontal speed and falls at 95 % on its own clock.
    mTailVelocity = {scTailKeep * mInitialTailVelocity.x, scTailKeep * mInitialTailVelocity.y,
                     mInitialTailVelocity.z - scTailGravity * g * mTailTimeElapsed};
    ClVector3d head = mLocation.mPosition + dt * mVelocity;
    ClVector3d tail = mTailPos + dt * mTailVelocity;
    // The shaft never stretches: each end takes half the error.
    const ClVector3d d = tail - head;
    const float l = (d).magnitude3d();
    // The share of the gap that is too much. For a length of 10 and ends 12 apart, k is 1/6 and
    // each end moves 1 inwards; ends that are too close give a negative k and move apart. Ends
    // that coincide have no direction, so they stay.
    const float k = l > 0.0f ? (l - length) / l : 0.0f;
    head = head + (0.5f * k) * d;
    tail = tail - (0.5f * k) * d;
    mTailPos = tail;
    // The pose follows the head's velocity, not the line to the tail, so mTailPos can differ from
    // the tail end of the drawn shaft.
    setOrientationFromVelocity(head, getVelocity());
}

// Tests the head's last step, then the tail's only if the head met nothing. It relies on
// updatePosition() having set both previous positions.
bool ClShaftProjectile::checkCollision(float dt)
{
    if (!mpProjectileRecord->mDoCollision)
    {
        return false;
    }
    ClCollisionArg arg;
    fillHitQuery(arg, mLastPos, mLocation.mPosition, static_cast<uint32_t>(mCollisionMask));
    ClCollisionManager::smManager.isPointCollisionAll(arg);
    if (arg.mIsCollision)
    {
        mImpactPosition = arg.mPosition + arg.mDeltaRatio * arg.mDelta;
        mbImpactPositionValid = true;
        handleCollision(dt, arg);
        if (mFirstCollision)
        {
            mFirstCollision = false;
            // A kick across the wall's normal, in a random direction.
            const float r1 = QzRandf();
            const float r2 = QzRandf();
            const float r3 = QzRandf();
            const ClVector3d n = arg.mNormal;
            arg.mNormal = {n.y * r3 - n.z * r2, n.z * r1 - n.x * r3, n.x * r2 - n.y * r1};
            handleTailCollision(dt, arg);
        }
        return true;
    }
    ClCollisionArg tail;
    // The tail meets no object of types 1, 2 and 4.
    fillHitQuery(tail, mLastTailPos, mTailPos, static_cast<uint32_t>(mCollisionMask) & ~7u);
    ClCollisionManager::smManager.isPointCollisionAll(tail);
    if (tail.mIsCollision)
    {
        // Neither mFirstCollision nor mImpactPosition is changed by a tail hit, so the head's
        // first hit still gets its kick later.
        handleTailCollision(dt, tail);
        return true;
    }
    return false;
}

// Passing false makes the struck message report a radius of 0.
void ClShaftProjectile::handleCollision(float, ClCollisionArg& arg)
{
    handlePointCollision(arg, false);
}

void ClShaftProjectile::handleTailCollision(float, ClCollisionArg& arg)
{
    // The tail glances off; it never sends a struck message.
    if (arg.mpCollAttrib || !mpProjectileRecord->mbDoneOnGeoImpact)
    {
        deflectTail(arg.mNormal, arg.mDeltaRatio);
    }
}

// The base call comes first, since it throws any pieces along the reflection of the velocity from
// before the hit, which is overwritten below.
void ClShaftProjectile::deflect(const ClVector3d& collisionNormal, float deltaRatio)
{
    ClProjectileObj::deflect(collisionNormal, deltaRatio);
    const float speed = (mVelocity).magnitude3d();
    calculateDeflectedVelocity(mVelocity, collisionNormal, mInitialVelocity);
    setOrientationFromVelocity(mLocation.mPosition, mInitialVelocity);
    mTimeElapsed = 0.0f;
    const float dampen = mpProjectileRecord->mInitialDampen;
    // Scales the rebound by the incoming speed: 30 with a dampen value of 60 halves the reflected
    // velocity. A value of 0 or less leaves it unscaled.
    if (dampen > 0.0f)
    {
        mInitialVelocity = (speed / dampen) * mInitialVelocity;
    }
    mVelocity = mInitialVelocity;
    clearTargetObj();
}

// Turns the tail alone; the head keeps its velocity and clock. No deflect cue is played, but the
// target is dropped for the whole projectile.
void ClShaftProjectile::deflectTail(const ClVector3d& collisionNormal, float)
{
    const float speed = (mTailVelocity).magnitude3d();
    mbHasDeflected = true;
    calculateDeflectedVelocity(mTailVelocity, collisionNormal, mInitialTailVelocity);
    mTailTimeElapsed = 0.0f;
    const float dampen = mpProjectileRecord->mInitialDampen;
    if (dampen > 0.0f)
    {
        mInitialTailVelocity = (speed / dampen) * mInitialTailVelocity;
    }
    mTailVelocity = mInitialTailVelocity;
    clearTargetObj();
}

ClEndOverProjectile::ClEndOverProjectile() : mHasDeflected(false)
{
    mpRTTI = &msRTTI;
}

// A hit on either end sets mHasDeflected, which orientMissileBody() then hands to
// orientSpinning().
void ClEndOverProjectile::deflect(const ClVector3d& collisionNormal, float deltaRatio)
{
    ClShaftProjectile::deflect(collisionNormal, deltaRatio);
    mHasDeflected = true;
}

void ClEndOverProjectile::deflectTail(const ClVector3d& collisionNormal, float deltaRatio)
{
    ClShaftProjectile::deflectTail(collisionNormal, deltaRatio);
    mHasDeflected = true;
}

// The timers start full, so isRising() holds from the start. This mTimeElapsed hides the inherited
// one, which ClShaftProjectile::updatePosition() goes on using.
ClShaftDelayedProjectile::ClShaftDelayedProjectile()
    : mTimeElapsed(0.0f), mPosDelayTimer(scRiseTime), mRotDelayTimer(scRiseTime), mDrawDelayTimer(scSlideTime),
      mOriginalHeading(0.0f), mOriginalPitch(0.0f), mOriginalPos{0.0f, 0.0f, 0.0f}, mLaunchPos{0.0f, 0.0f, 0.0f},
      mPreFlyPfxHandle(0)
{
    mpRTTI = &msRTTI;
}

bool ClShaftDelayedProjectile::calculateTrajectory()
{
    // No flight yet: the launch pose is remembered for the rise.
    mOriginalPos = mLocation.mPosition;
    const ClMatrix& m = mLocation.mMatrix;
    const ClVector3d f{-m._21, -m._22, -m._23};
    // Heading 0 faces negative Y, and facing +X gives about 1.57. The pitch is negative when the
    // nose points up. The clamp keeps asin() defined when rounding pushes f.z slightly past 1.
    mOriginalHeading = wrapped(std::atan2(f.x, -f.y));
    mOriginalPitch = wrapped(-std::asin(f.z > 1.0f ? 1.0f : f.z < -1.0f ? -1.0f : f.z));
    return std::isfinite(mOriginalHeading) && std::isfinite(mOriginalPitch);
}

// During the rise riseTick() alone places the missile, so there is no flight path to sweep.
bool ClShaftDelayedProjectile::checkCollision(float dt)
{
    return isRising() ? false : ClShaftProjectile::checkCollision(dt);
}

void ClShaftDelayedProjectile::updatePosition(float dt)
{
    if (!isRising())
    {
        ClShaftProjectile::updatePosition(dt);
    }
}

void ClShaftDelayedProjectile::tick(float deltaSec)
{
    if (!isRising())
    {
        mPreFlyPfxHandle = 0;
        ClShaftProjectile::tick(deltaSec);
        return;
    }
    // Runs before the timers are counted down, so the first tick shows the untouched launch pose.
    riseTick(deltaSec);
    mTimeElapsed += deltaSec;
    // Stops at exactly 0, the value isRising() waits for.
    const auto countDown = [deltaSec](float& timer) { timer = timer - deltaSec > 0.0f ? timer - deltaSec : 0.0f; };
    if (mTimeElapsed > 0.0f)
    {
        countDown(mPosDelayTimer);
    }
    // The phases follow one another: rising takes the first 0.35 seconds, turning starts after 0.5
    // and sliding after 1.0, so flight begins at about 1.25 seconds.
    if (mTimeElapsed > 0.5f)
    {
        countDown(mRotDelayTimer);
    }
    if (mTimeElapsed > 1.0f)
    {
        countDown(mDrawDelayTimer);
    }
    // The qualified call is needed, as this class's own calculateTrajectory() only records the
    // pose. It happens once, on the tick that empties the last timer.
    if (!isRising() && !ClShaftProjectile::calculateTrajectory())
    {
        // No launch solution from where it rose to: it ends there.
        setDone();
    }
}

// Works out afresh on each tick where the missile would have to aim, so a moving target is
// followed during the rise, then blends position and angles by the timers.
void ClShaftDelayedProjectile::riseTick(float)
{
    // With 0.175 of the 0.35 seconds left, the missile is halfway up, 4 units above its launch
    // point.
    const ClVector3d pos = mOriginalPos + (1.0f - mPosDelayTimer / scRiseTime) * scOffsetVec;
    float heightError = 0.0f;
    float rangeError = 0.0f;
    getInaccuracy(heightError, rangeError);
    float d = mRange;
    ClVector3d dest{0.0f, 0.0f, 0.0f};
    if (ClAttributeObj* const target = getTargetObj())
    {
        const ClVector3d aim = ClActionUtils::getProjectileTarget(target);
        d = (aim - pos).magnitude3d();
        if (d > mRange)
        {
            d = mRange;
        }
        dest = pos + (d + rangeError) * unitOf(aim - pos);
        dest.z += heightError;
    }
    else
    {
        // Without a target it aims straight ahead at its full range.
        dest = mLocation.mMatrix.transform4x3({0.0f, -(mRange + rangeError), heightError});
    }
    const ClVector3d u = unitOf(dest - pos);
    const float headingDifference = wrapped(std::atan2(u.x, -u.y)) - mOriginalHeading;
    const float g = mpProjectileRecord->mGravity;
    ClVector3d launch{0.0f, 0.0f, 0.0f};
    // A negative mSpeed means that the record's angle is fixed and the speed is solved for. A
    // distance of 100, gravity 10 and 45 degrees give a speed of about 31.6.
    if (mSpeed < 0.0f)
    {
        const float a = mpProjectileRecord->mAngle * scPi / 180.0f;
        const float v = std::sqrt(d * g / std::sin(2.0f * a));
        launch = {0.0f, -v * std::cos(a), v * std::sin(a)};
    }
    else
    {
        const float t = d / mSpeed;
        mMaxTravelTime = t;
        // With a fixed speed the climb is solved for instead: distance 100 at speed 50 takes 2
        // seconds, and with gravity 10 and no height difference the upward speed is 10.
        launch = {0.0f, -mSpeed, (dest.z - pos.z + 0.5f * g * t * t) / t};
    }
    const ClVector3d direction = unitOf(launch);
    float destPitch = wrapped(-std::asin(direction.z > 1.0f ? 1.0f : direction.z < -1.0f ? -1.0f : direction.z));
    if (!std::isfinite(destPitch))
    {
        // No launch direction to turn to: the pitch stays.
        destPitch = mOriginalPitch;
    }
    // Goes from 0 to 1 as the turn timer runs out. A heading difference that is not finite counts
    // as 0, so the heading stays.
    const float k = 1.0f - mRotDelayTimer / scRiseTime;
    ClMatrix m;
    m.fastCreateRotationMatrix(mOriginalPitch + (destPitch - mOriginalPitch) * k, 0.0f,
                               mOriginalHeading + (std::isfinite(headingDifference) ? headingDifference : 0.0f) * k);
    // Half the shaft towards the tail. As the last timer runs down, a shaft of length 12 slides
    // back by up to 6 units. Only the rotation is used, since the matrix gets its position below.
    const ClVector3d tailOffset = m.transform3x3({0.0f, 0.5f * mpProjectileRecord->mLength, 0.0f});
    const ClVector3d at = pos + (1.0f - mDrawDelayTimer / scSlideTime) * tailOffset;
    m._41 = at.x;
    m._42 = at.y;
    m._43 = at.z;
    setMatrix(m);
}

void ClShaftProjectile::orientMissileBody(ClMatrix& orientationMat)
{
    orientLongMissile(orientationMat);
}

void ClEndOverProjectile::orientMissileBody(ClMatrix& orientationMat)
{
    orientSpinning(orientationMat, mHasDeflected);
}
