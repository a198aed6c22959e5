// The sprite's two flight layers: the AI position and the visible body.
#include <bit>
#include <cmath>
#include <cstdint>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/DB/ClSpriteMotionDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameServices/ClPlayerProximityService.h"

namespace
{
constexpr float scTwoPi = 6.2831855f;
constexpr float scPi = 3.1415927f;
constexpr float scHeadingBlend = 0.4f;
constexpr float scBankSmoothing = 0.85f;
constexpr float scMaxBank = 0.7853982f;
constexpr float scTerrainSpan = 6.0f;
constexpr float scSwarmReached = 0.2f;

// Whole turns off: [0, 2pi) for a turn or more, (-2pi, 0] below zero.
float reduceTurns(float a)
{
    if (a >= scTwoPi)
    {
        return std::fmod(a, scTwoPi);
    }
    if (a < 0.0f)
    {
        // Within a turn the remainder is the angle itself, exactly.
        return -a < scTwoPi ? a : -std::fmod(-a, scTwoPi);
    }
    return a;
}
} // namespace

// The weight t belongs to a: 1 gives a, 0 gives b. When the reduced angles lie more than pi apart,
// the smaller gains a turn so that the blend goes the short way. With t 0.4, a 0.1 and b 6.2, a
// becomes 6.383 and the result is 6.273 instead of 3.76. The result is not reduced again and can
// pass two pi.
float angularLerp(float t, float a, float b)
{
    a = reduceTurns(a);
    b = reduceTurns(b);
    if (a - b > scPi)
    {
        b += scTwoPi;
    }
    else if (b - a > scPi)
    {
        a += scTwoPi;
    }
    return t * a + (1.0f - t) * b;
}

// The boost is stored before setConviction runs, because that call adds it to both height offsets.
// selectMotionConviction counts the timer down and removes the boost when it runs out.
void ClSpriteObj::flyAway(float altitudeBoost, float duration)
{
    mFlyAwayTimer = duration;
    mFlyAwayAltitudeBoost = altitudeBoost;
    mpCurrentConvictionRecord = mpFlyAwayConvictionRecord;
    setConviction(mpFlyAwayConvictionRecord);
}

// Copies a record's tuning into the members the motion steps read. Setting
// mpCurrentConvictionRecord is left to the caller, and a null record keeps the old tuning.
// mCurrentDeltaTheta is untouched too: doVisZMotion draws it from the new range at the next change
// between climb and glide.
void ClSpriteObj::setConviction(const ClSpriteMotionRecord* record)
{
    if (!record)
    {
        return;
    }
    // The record counts in whole turns and the members in radians, so 0.25 becomes about 1.571.
    mMinDeltaTheta = scTwoPi * record->mFMinDeltaTheta;
    mMaxDeltaTheta = scTwoPi * record->mFMaxDeltaTheta;
    mVisSpeed = record->mFMaxSpeed;
    mSwarmTargetMinTime = record->mFSwarmTargetMinTime;
    mSwarmTargetMaxTime = record->mFSwarmTargetMaxTime;
    mSwarmTargetRadius = record->mFSwarmTargetRadius;
    mAiSpeed = record->mFObjectiveApproachSpeed;
    mMinZOffset = record->mFMinZOffset + mFlyAwayAltitudeBoost;
    mMaxZOffset = record->mFMaxZOffset + mFlyAwayAltitudeBoost;
    mStartClimbThresh = record->mFStartClimbThreshhold;
    mStartGlideThresh = record->mFStartGlideThreshhold;
    mTerminalSpeed = record->mFTerminalSpeed;
    mClimbingSpeed = record->mFClimbingSpeed;
    mFlapAccel = record->mFFlapAccel;
    mGravAccel = record->mFGravAccel;
}

// Confinement ranks first, then a running fly-away, then the objective's motion type. The fly-away
// timer stands still during confinement, because that branch returns before reaching it.
void ClSpriteObj::selectMotionConviction(float dT)
{
    const ClObjectiveObj* const objective = mpAI ? mpAI->mpObjective : nullptr;
    auto switchTo = [this](const ClSpriteMotionRecord* record)
    {
        mpCurrentConvictionRecord = record;
        setConviction(record);
    };
    if (mbConfined)
    {
        switchTo(mpConfinedConvictionRecord);
        return;
    }
    if (mFlyAwayTimer > 0.0f)
    {
        mFlyAwayTimer -= dT;
        if (mFlyAwayTimer > 0.0f)
        {
            return;
        }
        // Cleared before switchTo, or setConviction would add the old boost to the new height
        // offsets.
        mFlyAwayAltitudeBoost = 0.0f;
        switchTo(objective && objective->mMotionType == 1 ? mpAggressiveConvictionRecord : mpLeisurelyConvictionRecord);
        return;
    }
    if (!objective)
    {
        return;
    }
    const ClSpriteMotionRecord* wanted = nullptr;
    switch (objective->mMotionType)
    {
    case 0:
        wanted = mpLeisurelyConvictionRecord;
        break;
    case 1:
        wanted = mpAggressiveConvictionRecord;
        break;
    case 2:
        wanted = mpFlyAwayConvictionRecord;
        break;
    default:
        return;
    }
    // Applied only on a change, so a speed altered in the meantime is not reset every tick.
    if (wanted != mpCurrentConvictionRecord)
    {
        switchTo(wanted);
    }
}

// The order matters: the AI steps build mAiPosition, setPosition hands it to the object, and the
// visible steps steer by it. doVisZMotion comes last and may draw a new turn rate, which
// doVisXYMotion first uses on the next tick.
void ClSpriteObj::flyBothLayers(float dT)
{
    setAiDestination(dT);
    doAiXYMotion(dT);
    doAiZMotion(dT);
    setPosition(mAiPosition);
    setVisDestination(dT);
    doVisXYMotion(dT);
    doVisZMotion(dT);
}

// mbBeckoned lasts one tick. It is cleared once both layers have read it, so a lasting beckon has
// to be set again before each tick.
void ClSpriteObj::doMotion(float dT)
{
    flyBothLayers(dT);
    setVisSystemState();
    mLastAiDestination = mAiDestination;
    mbBeckoned = false;
}

// A beckon outranks the objective unless the sprite is confined. The objective's target object is
// read afresh on each call, so a moving target is followed.
void ClSpriteObj::setAiDestination(float)
{
    const ClObjectiveObj* const objective = mpAI ? mpAI->mpObjective : nullptr;
    if (mbBeckoned && !mbConfined)
    {
        mAiDestination = mBeckonTargetLocation;
    }
    else if (objective)
    {
        const ClScriptObj* const dest = objective->getDest();
        mAiDestination = dest ? dest->mLocation.mPosition : objective->mLocation.mPosition;
    }
    else
    {
        mAiDestination = mLocation.mPosition;
    }
}

// Starts from mLocation rather than the last mAiPosition, so a sprite moved by other code carries
// on from its new place. The direction includes z. With speed 5, dT 0.1 and multiplier 2 the step
// is 1 unit, however far away the destination is.
void ClSpriteObj::doAiXYMotion(float dT)
{
    mAiPosition = mLocation.mPosition;
    ClVector3d d = mAiDestination - mAiPosition;
    normalize3d(d);
    // Not limited to what is left: a near destination is overshot.
    mAiPosition = mAiPosition + d * (mAiSpeed * dT * mSpeedMultiplier);
    mCurVelocity = ClVector3d(0.0f, mAiSpeed * mSpeedMultiplier, 0.0f);
}

void ClSpriteObj::doAiZMotion(float)
{
    const ClObjectiveObj* const objective = mpAI ? mpAI->mpObjective : nullptr;
    if (isKindOf(&ClSpritePowerObj::msRTTI) || (objective && objective->mFollowTerrain))
    {
        mAiPosition.z -= getHeightAboveTerrain(mAiPosition, scTerrainSpan);
    }
}

// Casts a segment from half a span above the point to half a span below it and turns the hit
// fraction into a signed height. With span 6, a hit at 0.75 means 1.5 above the ground, and one at
// 0.25 gives -1.5, the point lying under the surface. A miss returns 0, so a caller that subtracts
// the height leaves z alone.
float ClSpriteObj::getHeightAboveTerrain(const ClVector3d& point, float span)
{
    ClCollisionArg arg;
    arg.setSegment(point + ClVector3d(0.0f, 0.0f, span * 0.5f), point - ClVector3d(0.0f, 0.0f, span * 0.5f));
    arg.mObjectInclusionMask = 0xFFFFFFFFu;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 9;
    ClWorld::isPointCollision(arg);
    return arg.mIsCollision ? (arg.mDeltaRatio - 0.5f) * span : 0.0f;
}

// Gives the body a random point around the AI position to wander to. The point is kept until its
// timer runs out or the body is within about 0.447 units on the ground, the root of 0.2.
void ClSpriteObj::setVisDestination(float dT)
{
    mSwarmTargetTimer -= dT;
    bool keep = false;
    if (mSwarmTargetTimer > 0.0f)
    {
        const ClVector3d e = (mAiPosition + mSwarmTarget) - mVisPosition;
        // The squared ground distance against 0.2 itself, as the flight was tuned.
        keep = e.x * e.x + e.y * e.y >= scSwarmReached;
    }
    if (!keep)
    {
        mSwarmTargetTimer = mSwarmTargetMinTime + (mSwarmTargetMaxTime - mSwarmTargetMinTime) * QzRandf();
        const float r = mSwarmTargetRadius;
        float y = r * 2.0f * QzRandf() - r;
        float x = r * 2.0f * QzRandf() - r;
        const float dx = x - mSwarmTarget.x;
        const float dy = y - mSwarmTarget.y;
        // A new point too near the old one is shifted by r towards the other side, which keeps it
        // inside the square: with r 4, an x of 1 becomes -3.
        if (dx * dx + dy * dy < scSwarmReached * r)
        {
            x += x >= 0.0f ? -r : r;
            y += y >= 0.0f ? -r : r;
        }
        mSwarmTarget = ClVector3d(x, y, 0.0f);
    }
    mVisDestination = mLocation.mPosition + mSwarmTarget;
}

// Turns the body towards mVisDestination by at most one step, blends that with the old heading,
// moves along the result and derives the bank. Height is left to doVisZMotion, except in
// confinement, where the AI position is taken whole.
void ClSpriteObj::doVisXYMotion(float dT)
{
    if (mbConfined)
    {
        mVisPosition = mAiPosition;
        mBankAngle = 0.0f;
        return;
    }
    ClVector3d d = mVisDestination - mVisPosition;
    d.z = 0.0f;
    // Directly over the target there is no direction to normalise, so +y stands in.
    if (d.x == 0.0f && d.y == 0.0f)
    {
        d = ClVector3d(0.0f, 1.0f, 0.0f);
    }
    normalize3d(d);
    float desired = std::atan2(d.y, d.x);
    // The heading this tick's turn left, unless someone has set the velocity since.
    const bool known = mbVisHeadingKnown && mVisHeadingX == mVisVelocityNormX && mVisHeadingY == mVisVelocityNormY;
    const float current = known ? mVisHeading : std::atan2(mVisVelocityNormY, mVisVelocityNormX);
    float heading = current;
    // One angle gains a turn so that the body takes the shorter way round. From 3.0 to -3.0,
    // desired becomes 3.283 and the turn is 0.283 instead of 6. The mirrored case raises the
    // current heading.
    if (desired < current && current - desired > scPi)
    {
        desired += scTwoPi;
    }
    else if (desired >= current && desired - current > scPi)
    {
        heading = current + scTwoPi;
    }
    const float step = mCurrentDeltaTheta * dT;
    if (heading < desired)
    {
        heading = std::fmin(heading + step, desired);
    }
    else
    {
        heading = std::fmax(heading - step, desired);
    }
    // The new heading weighs 0.4 and the old one 0.6, so a step of 0.2 turns the body by 0.08.
    const float turned = angularLerp(scHeadingBlend, heading, current);
    mVisVelocityNormX = std::cos(turned);
    mVisVelocityNormY = std::sin(turned);
    // As atan2 gives it back: within (-pi, pi].
    mVisHeading = turned > scPi ? turned - scTwoPi : turned <= -scPi ? turned + scTwoPi : turned;
    mVisHeadingX = mVisVelocityNormX;
    mVisHeadingY = mVisVelocityNormY;
    // If one turn of correction does not bring the angle into range, or it is not a number, the
    // next tick rebuilds the heading with atan2.
    mbVisHeadingKnown = mVisHeading > -scPi && mVisHeading <= scPi;
    const float advance = dT * mVisSpeed * mSpeedMultiplier;
    mVisPosition.x += mVisVelocityNormX * advance;
    mVisPosition.y += mVisVelocityNormY * advance;

    const float reach = mpSpriteRecord ? mpSpriteRecord->mEatsFruitWithinDist : 0.0f;
    const float bx = mBeckonTargetLocation.x - mVisPosition.x;
    const float by = mBeckonTargetLocation.y - mVisPosition.y;
    // Counts unbroken time within reach; a tick outside it, or without a beckon, starts again from
    // zero. Without a sprite record the reach is 0 and the strict comparison cannot hold.
    if (mbBeckoned && bx * bx + by * by < reach * reach)
    {
        mBeckonedTotalTime += dT;
    }
    else
    {
        mBeckonedTotalTime = 0.0f;
    }

    // Without a turn rate or a step the bank term has nothing to divide by.
    const float denominator = mMaxDeltaTheta * dT;
    const float bankTerm =
        denominator != 0.0f ? (turned - current) * (scPi * (1.0f - scBankSmoothing) * 0.25f) / denominator : 0.0f;
    // Smooths the bank over several ticks. With mMaxDeltaTheta 2, dT 0.1 and a turn of 0.08 per
    // tick the term is about 0.047, and repeated it settles at 0.047 / 0.15, about 0.314.
    mBankAngle = scBankSmoothing * mBankAngle + bankTerm;
    mBankAngle = std::fmax(-scMaxBank, std::fmin(scMaxBank, mBankAngle));
}

// Switches the body between climbing and gliding inside a height band over the AI position. The
// band is reread on each call because a beckoned sprite has its own pair of offsets.
void ClSpriteObj::doVisZMotion(float dT)
{
    if (const ClSpriteMotionRecord* const record = mpCurrentConvictionRecord)
    {
        mMinZOffset = (mbBeckoned ? record->mFMinBeckonedZOffset : record->mFMinZOffset) + mFlyAwayAltitudeBoost;
        mMaxZOffset = (mbBeckoned ? record->mFMaxBeckonedZOffset : record->mFMaxZOffset) + mFlyAwayAltitudeBoost;
    }
    const float h = mVisPosition.z - mAiPosition.z;
    bool switched = false;
    if (mClimbing && h > mMinZOffset)
    {
        const float q = QzRandf();
        // The threshold is a rate per second: 0.5 with dT 0.1 switches when the random number is
        // under 0.05. Above the maximum the switch is certain. Below the minimum this branch is
        // not reached and the climb goes on.
        if (q < mStartGlideThresh * dT || h > mMaxZOffset)
        {
            mClimbing = false;
            switched = true;
        }
    }
    else if (!mClimbing && h < mMaxZOffset)
    {
        const float q = QzRandf();
        if (q < mStartClimbThresh * dT || h < mMinZOffset)
        {
            mClimbing = true;
            switched = true;
        }
    }
    if (switched)
    {
        // Drawn at a switch and not per tick, so the turn rate holds steady through a climb or
        // glide.
        mCurrentDeltaTheta = mMinDeltaTheta + (mMaxDeltaTheta - mMinDeltaTheta) * QzRandf();
    }
    if (mClimbing)
    {
        if (mVisVelocityZ < mClimbingSpeed)
        {
            mVisVelocityZ += mFlapAccel * dT;
        }
        mVisVelocityZ = std::fmin(mVisVelocityZ, mClimbingSpeed);
    }
    else
    {
        if (mVisVelocityZ > mTerminalSpeed)
        {
            mVisVelocityZ -= mGravAccel * dT;
        }
        // This is a lower bound, so the body sinks only if mTerminalSpeed is negative.
        mVisVelocityZ = std::fmax(mVisVelocityZ, mTerminalSpeed);
    }
    // mOffsetZPosition is a one-off shift: added without dT, then cleared.
    mVisPosition.z += mOffsetZPosition + mVisVelocityZ * dT;
    mOffsetZPosition = 0.0f;
}

// Compares bit patterns, not float values: a NaN matches itself, while 0.0 and -0.0 differ and
// cause a recalculation.
bool ClSpriteObj::sameKey(const ClTurnCache& cache, const uint32_t (&key)[2])
{
    return cache.mbKnown && cache.maKey[0] == key[0] && cache.maKey[1] == key[1];
}

void ClSpriteObj::setVisSystemState()
{
    // Rx(tilt) Ry(bank) Rx(pitch) Rz(heading), each turn applied to the rows
    // in place: the fixed tilt's sine and cosine are worked out once, and the
    // heading's come from the unit velocity itself (atan2(x, -y) turns
    // (-y, x) into its angle), not from an angle and back.
    static const float scTiltCos = float(std::cos(double(1.1780972f)));
    static const float scTiltSin = float(std::sin(double(1.1780972f)));
    float r[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, scTiltCos, scTiltSin}, {0.0f, -scTiltSin, scTiltCos}};
    const auto turnX = [&r](float c, float s)
    {
        for (float* row : r)
        {
            const float y = row[1] * c - row[2] * s;
            row[2] = row[1] * s + row[2] * c;
            row[1] = y;
        }
    };
    const uint32_t bankKey[2] = {std::bit_cast<uint32_t>(mBankAngle), 0u};
    if (!sameKey(mBankTurn, bankKey))
    {
        mBankTurn = ClTurnCache{{bankKey[0], bankKey[1]}, float(std::cos(double(mBankAngle))),
                                float(std::sin(double(mBankAngle))), true};
    }
    const float bankCos = mBankTurn.mCos;
    const float bankSin = mBankTurn.mSin;
    for (float* row : r)
    {
        const float x = row[0] * bankCos + row[2] * bankSin;
        row[2] = row[2] * bankCos - row[0] * bankSin;
        row[0] = x;
    }
    // The tangent, not the arctangent, as the body was tuned; no speed, no pitch.
    const uint32_t pitchKey[2] = {std::bit_cast<uint32_t>(mVisVelocityZ), std::bit_cast<uint32_t>(mVisSpeed)};
    if (!sameKey(mPitchTurn, pitchKey))
    {
        const float pitch = mVisSpeed != 0.0f ? -std::tan(mVisVelocityZ / mVisSpeed) : 0.0f;
        mPitchTurn = ClTurnCache{{pitchKey[0], pitchKey[1]}, float(std::cos(double(pitch))),
                                 float(std::sin(double(pitch))), true};
    }
    turnX(mPitchTurn.mCos, mPitchTurn.mSin);
    float headingCos = -mVisVelocityNormY;
    float headingSin = mVisVelocityNormX;
    const float length2 = headingCos * headingCos + headingSin * headingSin;
    // A vector already of unit length skips the square root. For a zero vector atan2 still yields
    // a heading from the signs of the zeros: two members at +0 give atan2(0, -0), which is pi.
    if (length2 > 0.0f && length2 != 1.0f)
    {
        const float inverse = 1.0f / std::sqrt(length2);
        headingCos *= inverse;
        headingSin *= inverse;
    }
    else if (length2 == 0.0f)
    {
        const float heading = std::atan2(headingSin, headingCos);
        headingCos = float(std::cos(double(heading)));
        headingSin = float(std::sin(double(heading)));
    }
    for (float* row : r)
    {
        const float x = row[0] * headingCos - row[1] * headingSin;
        row[1] = row[0] * headingSin + row[1] * headingCos;
        row[0] = x;
    }
    ClMatrix m;
    m.loadIdentity();
    m._11 = r[0][0];
    m._12 = r[0][1];
    m._13 = r[0][2];
    m._21 = r[1][0];
    m._22 = r[1][1];
    m._23 = r[1][2];
    m._31 = r[2][0];
    m._32 = r[2][1];
    m._33 = r[2][2];
    m._41 = mVisPosition.x;
    m._42 = mVisPosition.y;
    m._43 = mVisPosition.z;
    mUpVector = m.getRow1();
    if (mpSubObj)
    {
        mpSubObj->setMatrix(m);
    }
    ClService* service = nullptr;
    if (mpCreator && mpCreator->hasServiceOfType(ClPlayerProximityService::scType, &service) && service)
    {
        static_cast<ClPlayerProximityService*>(service)->mPosition = mVisPosition;
    }
}

// Tests the stretch from the actor's last recorded place to the present one, so a thin obstacle
// between the two is not skipped. Without an actor both ends are mVisPosition.
bool ClSpriteObj::isCollidingWithEnvironment()
{
    const ClRuvoActor* const actor = mpSubObj ? mpSubObj->mpRuvoActor : nullptr;
    const ClVector3d from = actor ? actor->mLastLocationMatrix.getTranslation() : mVisPosition;
    ClCollisionArg arg;
    arg.setSegment(from, mVisPosition);
    arg.mObjectInclusionMask = 8;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 1;
    return ClCollisionManager::smManager.isPointCollisionAll(arg);
}
