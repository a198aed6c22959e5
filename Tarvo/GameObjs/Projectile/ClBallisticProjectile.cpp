/*
 * Flies a projectile along a gravity arc. setup chooses the destination, calculateTrajectory turns
 * it into a launch velocity, and updatePosition works out each position from the start point, the
 * launch velocity and the elapsed time. checkCollision then tests the stretch between the last
 * position and the current one. A deflection starts a new arc by replacing all three inputs.
 */
#include "Tarvo/GameObjs/Projectile/ClBallisticProjectile.h"

#include <cmath>

#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"

const ClRTTI ClBallisticProjectile::msRTTI = {"ClBallisticProjectile", &ClProjectileObj::msRTTI};

namespace
{
constexpr float scNoRecordRange = 10.0f;

} // namespace

ClBallisticProjectile::ClBallisticProjectile() : mFirstCollision(false), mWeaponTrailID(-1)
{
    mpRTTI = &msRTTI;
}

bool ClBallisticProjectile::setup(ClAttributeObj* pFirer, const ClMatrix& startMat, ClAttributeObj* pTargetObj,
                                  const ClProjectileRecord* pProjRecord, ClPropAsset* pMissileAsset,
                                  float missileAssetScale, float overrideSpeed, float overrideRange,
                                  int overrideFactionId, ClTextureAsset* pDecalTexture, float fDecalSize,
                                  float fDecalLiveTime, float fDecalFadeTime)
{
    // The destination is settled before the base set-up runs, so mDestPos is valid for whatever
    // that call starts. Without a target or a game camera it is the start position itself.
    if (pTargetObj)
    {
        mDestPos = ClActionUtils::getProjectileTarget(pTargetObj);
    }
    else if (const ClGameCamera* const camera = ClCameraMgr::getGameCamera())
    {
        // The point the game camera looks at, the range along its Y axis.
        const ClMatrix m = camera->getCameraMatrix();
        // Row 4 of the matrix is the camera's position and row 2 its Y axis. A camera at the
        // origin looking along (0, 1, 0) with a range of 30 gives (0, 30, 0).
        const float range = pProjRecord ? pProjRecord->mRange : scNoRecordRange;
        mDestPos = {m._41 + m._21 * range, m._42 + m._22 * range, m._43 + m._23 * range};
    }
    else
    {
        mDestPos = {startMat._41, startMat._42, startMat._43};
    }
    mFirstCollision = true;
    return ClProjectileObj::setup(pFirer, startMat, pTargetObj, pProjRecord, pMissileAsset, missileAssetScale,
                                  overrideSpeed, overrideRange, overrideFactionId, pDecalTexture, fDecalSize,
                                  fDecalLiveTime, fDecalFadeTime);
}

bool ClBallisticProjectile::calculateTrajectory()
{
    const ClVector3d position = mLocation.mPosition;
    mStartPos = position;
    mLastPos = position;
    const float dx = mDestPos.x - position.x;
    const float dy = mDestPos.y - position.y;
    // The arc is solved in a vertical plane: x is the distance over the ground and y the height
    // difference.
    const float x = std::sqrt(dx * dx + dy * dy);
    const float y = mDestPos.z - position.z;
    const float v = mSpeed;
    const float g = mpProjectileRecord->mGravity;
    float theta;
    // Both cases would divide by zero below. Without gravity the shot goes straight at the
    // destination; with no ground distance it goes straight up or down.
    if (g == 0.0f || x == 0.0f)
    {
        theta = std::atan2(y, x);
    }
    else
    {
        // The minus before the root picks the lower angle. With v = 10, g = 10, x = 8 and y = 0,
        // disc is 10000 - 6400 = 3600, its root 60, and the tangent (100 - 60) / 80 = 0.5, about
        // 26.6 degrees. At x = 20 disc is negative and 45 degrees is used.
        const float disc = v * v * v * v - g * (g * x * x + 2.0f * y * v * v);
        theta = disc > 0.0f ? std::atan((v * v - std::sqrt(disc)) / (g * x)) : 0.78539816f;
    }
    const ClVector3d h = unitOf({dx, dy, 0.0f});
    const float horizontal = v * std::cos(theta);
    mInitialVelocity = {h.x * horizontal, h.y * horizontal, v * std::sin(theta)};
    mVelocity = mInitialVelocity;
    // No horizontal speed (straight up or down, or a speed of 0): no travel time.
    mMaxTravelTime = horizontal != 0.0f ? x / horizontal : 0.0f;
    // Nothing that is not finite may reach a position, and so a hit query.
    if (!std::isfinite(g) || !std::isfinite(mInitialVelocity.x) || !std::isfinite(mInitialVelocity.y) ||
        !std::isfinite(mInitialVelocity.z) || !std::isfinite(mMaxTravelTime))
    {
        return false;
    }
    // Reached only with finite values, so a failed launch places nothing and starts no particle.
    setOrientationFromVelocity(mStartPos, unitOf(mInitialVelocity));
    startFlyParticle();
    return true;
}

bool ClBallisticProjectile::checkCollision(float dt)
{
    return checkPointCollision(dt, mLastPos, mLocation.mPosition);
}

void ClBallisticProjectile::handleCollision(float, ClCollisionArg& arg)
{
    handlePointCollision(arg, true);
}

void ClBallisticProjectile::deflect(const ClVector3d& collisionNormal, float deltaRatio)
{
    ClProjectileObj::deflect(collisionNormal, deltaRatio);
    const ClVector3d v = mVelocity;
    const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    calculateDeflectedVelocity(mVelocity, collisionNormal, mInitialVelocity);
    setOrientationFromVelocity(mLocation.mPosition, mInitialVelocity);
    const float dampen = mpProjectileRecord->mInitialDampen;
    // A speed of 20 with a dampening of 4 scales the deflected velocity by 5. The test also keeps
    // a zero out of the division.
    if (dampen > 0.0f)
    {
        mInitialVelocity = mInitialVelocity * (speed / dampen);
    }
    mVelocity = mInitialVelocity;
    // The clock and the start point must change together with the launch velocity. A clock left at
    // 2 seconds would put the projectile two seconds along the new arc at once.
    mTimeElapsed = 0.0f;
    mStartPos = mLocation.mPosition;
    clearTargetObj();
}

void ClBallisticProjectile::updatePosition(float)
{
    // Saved even when attached, so that the collision stretch has no length while the projectile
    // stays put.
    mLastPos = mLocation.mPosition;
    if (mState == STATE_ATTACHED)
    {
        return;
    }
    const float t = mTimeElapsed;
    const float g = mpProjectileRecord->mGravity;
    mVelocity = {mInitialVelocity.x, mInitialVelocity.y, mInitialVelocity.z - g * t};
    // Starting at height 0 with an upward speed of 10 and a gravity of 10, the height is 5 after
    // one second and 0 after two.
    const ClVector3d position{mStartPos.x + mInitialVelocity.x * t, mStartPos.y + mInitialVelocity.y * t,
                              mStartPos.z + mInitialVelocity.z * t - 0.5f * g * t * t};
    setOrientationFromVelocity(position, getVelocity());
}

void ClBallisticProjectile::setOrientationFromVelocity(const ClVector3d& position, const ClVector3d& velocity)
{
    ClProjectileObj::setOrientationFromVelocity(position, velocity);
    // The base looks along -Y; this class along +Y (the side and up axes turn with it).
    ClMatrix m = mLocation.mMatrix;
    m._21 = -m._21;
    m._22 = -m._22;
    m._23 = -m._23;
    setMatrix(m);
}

void ClBallisticProjectile::orientMissileBody(ClMatrix& orientationMat)
{
    orientLongMissile(orientationMat);
}
