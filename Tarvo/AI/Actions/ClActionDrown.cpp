/*
 * Integrates a floating body by hand instead of using the shared character collision. Each
 * collision pass traces down for the water surface, turns the hit into a submersion from 0 to 1,
 * and derives buoyancy, drag and current from it before moving the character. The tick damps
 * sideways motion and starts the fade once the sink delay is over. Both passes work on the
 * character's mCurVelocity.
 */
#include "Tarvo/AI/Actions/ClActionDrown.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
constexpr float scSpeedLimit = 32.2f;
// Buoyancy also serves as gravity: the net pull is this value times 2s - 1, so changing it alters
// falling and rising alike.
constexpr float scBuoyancy = 32.2f;
constexpr float scDrag = 0.5f;
constexpr uint32_t scWaterFlag = 8;
constexpr float scFlowThresholdDegrees = 2.0f;
constexpr float scSinkFadeOut = 1.5f;
constexpr float scRadiansToDegrees = 57.29578f;
} // namespace

void ClActionDrownInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = false;
    mSpeed = 1.0f;
    mFadeInTime = -1.0f;
    // Not a usable height, so submersion puts the waist at half the height unless the data gives
    // one.
    mWaistHeight = -1.0f;
    mSinkDelay = 5.0f;
    mSinking = false;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mFadeInTime);
    aux.real(mWaistHeight);
    aux.real(mSinkDelay);
}

void ClActionDrown::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionDrownInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClActionShared::play(pContext->mpCharacterObj, d->mAnimId, ClActionShared::blendOf(d->mFadeInTime), d->mSpeed,
                         d->mLooping);
    d->mSinking = false;
}

void ClActionDrown::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionDrownInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClActionUtils::dampenLateralMotion(c->mCurVelocity, dT);
    // The latch makes fadeOut start once; without it every tick after the delay would restart the
    // fade.
    if (!d->mSinking && pContext->mTimeInState > d->mSinkDelay)
    {
        c->fadeOut(scSinkFadeOut, 0.0f);
        d->mSinking = true;
    }
}

float ClActionDrown::submersion(float height, float waist, float t)
{
    // A body of no height only falls.
    if (t < 0.0f || height <= 0.0f)
    {
        return 0.0f;
    }
    // The segment is 2H long, so a hit in its upper half means the surface is above the head.
    if (t < 0.5f)
    {
        return 1.0f;
    }
    // A waist at or above the height would leave nothing above it to rise by.
    if (waist <= 0.0f || waist >= height)
    {
        waist = 0.5f * height;
    }
    // For height 2 and waist 1.2, t = 0.7 gives depth 1.2 and s = 0.5, and t = 0.6 gives depth 1.6
    // and s = 0.75. The two linear pieces meet at the waist, so s has no jump there.
    const float depth = 2.0f * height * (1.0f - t);
    const float s = depth < waist ? 0.5f * depth / waist : 0.5f + 0.5f * (depth - waist) / (height - waist);
    return std::clamp(s, 0.0f, 1.0f);
}

ClVector3d ClActionDrown::flow(const ClVector3d& normal)
{
    // Clamped because rounding can push a unit normal's z just past 1, where acos gives NaN.
    const float degrees = std::acos(std::clamp(normal.z, -1.0f, 1.0f)) * scRadiansToDegrees;
    // A level surface must leave here: its cross product below is zero and has no direction to
    // normalize.
    if (degrees <= scFlowThresholdDegrees)
    {
        return ClVector3d(0.0f, 0.0f, 0.0f);
    }
    // A normal (nx, 0, nz) gives (nx * nz, 0, -nx * nx), which points along the slope and down. A
    // slope of 10 degrees then flows at speed 20.
    ClVector3d downhill = crossProduct3d(crossProduct3d(ClVector3d(0.0f, 0.0f, 1.0f), normal), normal);
    normalize3d(downhill);
    return downhill * (2.0f * degrees);
}

void ClActionDrown::tickCollision(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionDrownInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    // The record holds a half height. Without a record the height is 0, which skips the trace and
    // leaves the body falling.
    const float height = c->mpEnemyRecord ? 2.0f * c->mpEnemyRecord->mMovementCollisionRadiusZ : 0.0f;
    ClVector3d v = c->mCurVelocity;
    if (dotProduct3d(v, v) > scSpeedLimit * scSpeedLimit)
    {
        normalize3d(v);
        v = v * scSpeedLimit;
    }
    const ClVector3d& position = c->mLocation.mPosition;
    ClCollisionArg water;
    // Cast from the top down, so the ratio is 0 at twice the height and 1 at the feet, as
    // submersion expects.
    water.setSegment(position + ClVector3d(0.0f, 0.0f, 2.0f * height), position);
    water.mObjectInclusionMask = 0xFFFFFFFFu;
    water.mObjectExclusionMask = 0;
    water.mExclusionFlagMask = 0;
    water.mInclusionFlagMask = scWaterFlag;
    if (height > 0.0f)
    {
        ClWorld::isPointCollision(water);
    }
    const float s = submersion(height, d->mWaistHeight, water.mIsCollision ? water.mDeltaRatio : -1.0f);
    // Dry gives -32.2, waist deep 0 and fully under +32.2, so the body settles with its waist at
    // the surface.
    ClVector3d a(0.0f, 0.0f, scBuoyancy * (2.0f * s - 1.0f));
    // A positive s implies a water hit, so mNormal is read only when the trace has filled it.
    if (s > 0.0f)
    {
        const ClVector3d relative = v - flow(water.mNormal);
        // Drag grows with the square of the speed relative to the current. In still water a fully
        // submerged body stops gaining speed near 8.0, where 0.5 * v * v equals 32.2.
        a = a - relative * (scDrag * relative.magnitude3d());
    }
    const ClVector3d moved = v + a * dT;
    // The move uses the velocity already updated for this frame.
    c->setPosition(position + moved * dT);
    c->mCurVelocity = moved;
}
