/*
 * Turns aims such as keeping apart, giving way and closing on a target into a force, then
 * integrates it into a velocity and a position. tick() refreshes the tuning and the prediction and
 * hands over to the walking or flying step; the force is rebuilt about every 0.4 seconds and
 * reused in the ticks between. Walkers take just a heading and an animation speed from the result,
 * while fliers have their whole matrix written. Characters read each other's mpAvoidMe and
 * mPredictedPosition, so the order in which they tick affects who gives way.
 */
#include "Tarvo/GameCharacter/ClSteering.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/Game/Actor/ClActor.h"
#include "QzMath/ClMathUtil.h"
#include "QzMath/ClQuaternion.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
constexpr float scPi = 3.14159265f;
constexpr float scPredictAhead = 8.0f;
constexpr float scKeepDistance = 10.0f;
constexpr float scGiveWayDistance = 12.0f;
constexpr float scMinAnimSpeed = 0.75f;
constexpr float scMaxAnimSpeed = 1.25f;
constexpr float scFlyingBlend = 3.5f;
constexpr float scDegToRad = 0.017453292f;

float groundDistance(const ClVector3d& a, const ClVector3d& b)
{
    return ClVector3d(a.x - b.x, a.y - b.y, 0.0f).magnitude2d();
}

// Height is ignored, so a flier straight above a walker is at distance 0. Staying squared saves a
// root when the limit is squared too.
float groundDistanceSquared(const ClVector3d& a, const ClVector3d& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Takes a copy because normalize3d() works in place.
ClVector3d unit(ClVector3d v)
{
    normalize3d(v);
    return v;
}

// Active characters that steering reacts to: AI ones other than `self`.
template <typename Visit> void forEachOther(const ClCharacterObj* self, Visit visit)
{
    for (ClCharacterObj* c = ClCharacterManager::getFirstActiveCharacter(); c;
         c = ClCharacterManager::getNextActiveCharacter(c))
    {
        if (c != self && !c->isPlayable())
        {
            visit(c);
        }
    }
}
} // namespace

// Runs every tick as well as at initialisation, so a mass or limit set from elsewhere lasts until
// the next tick. mMassCoefficient is left alone here and keeps its value.
void ClSteering::applyTuning()
{
    mMass = 2.0f;
    switch (mType)
    {
    case STEER_FLYING:
        mMaxVelocity = 130.0f;
        mMaxSteeringForce = 170.0f;
        mVelocityDampen = 0.9f;
        break;
    case STEER_WALKING:
        mMaxVelocity = 50.0f;
        mMaxSteeringForce = 100.0f;
        mVelocityDampen = 0.9f;
        break;
    default:
        mMaxVelocity = 50.0f;
        mMaxSteeringForce = 100.0f;
        mVelocityDampen = 0.8f;
        break;
    }
}

void ClSteering::initialize(ClCharacterObj* character, STEER_TYPE type)
{
    // Cleared before the check so that a failed call leaves a type neither movement step handles,
    // even if an earlier call had set mInitialized.
    mType = STEER_NONE;
    if (!character || !character->mpActor)
    {
        return;
    }
    mpCharacter = character;
    mpActor = character->mpActor;
    mType = type;
    applyTuning();
    mpAvoidMe = nullptr;
    mAnimSpeed = 1.0f;
    mPosition = mOldPosition = mPredictedPosition = character->mLocation.mPosition;
    mSteeringUpdateTimer = scRefreshSeconds;
    mAccumulateSteeringForce = true;
    mMassCoefficient = 1.0f;
    mInitialized = true;
}

void ClSteering::reset()
{
    if (mpCharacter)
    {
        mPosition = mOldPosition = mPredictedPosition = mpCharacter->mLocation.mPosition;
    }
    const ClVector3d zero(0.0f, 0.0f, 0.0f);
    mActorVelocity = mAcceleration = mPredictedVelocity = mVelocity = mOldVelocity = mSteeringForce = zero;
    mMassCoefficient = 1.0f;
}

void ClSteering::tick(float dT)
{
    if (!mInitialized || dT == 0.0f)
    {
        return;
    }
    applyTuning();
    mSteeringUpdateTimer -= dT;
    mAccumulateSteeringForce = false;
    if (mSteeringUpdateTimer < 0.0f)
    {
        mAccumulateSteeringForce = true;
        mSteeringUpdateTimer = scRefreshSeconds;
    }
    mActorOrientation = mpCharacter->mLocation.mMatrix;
    // Dropping the translation leaves a pure rotation, which tickFlying() uses as the start of its
    // blend.
    mActorOrientation._41 = mActorOrientation._42 = mActorOrientation._43 = 0.0f;
    const ClVector3d& v = mpActor->mVelocity;
    // The actor's velocity is a movement per step, so the division gives units per second: 0.5 in
    // a step of 0.02 is 25.
    mActorVelocity = ClVector3d(v.x / dT, v.y / dT, v.z / dT);
    mPredictedVelocity = mActorOrientation.transform3x3(mActorVelocity);
    // Looks eight steps of the current length ahead: 25 units per second with a step of 0.02 gives
    // 4 units.
    mPredictedPosition = mPosition + mPredictedVelocity * (dT * scPredictAhead);
    if (mType == STEER_FLYING)
    {
        tickFlying(dT);
    }
    else if (mType == STEER_WALKING)
    {
        tickWalking(dT);
    }
    // The factor applies once per tick whatever dT is: with no force, a walker's 50 falls to 45,
    // then 40.5.
    mVelocity *= mVelocityDampen;
}

void ClSteering::tickWalking(float dT)
{
    if (mAccumulateSteeringForce)
    {
        mSteeringForce = mPredictedVelocity * 20.0f + 2.0f * keepDistance(dT) + 2.0f * avoidCharacters(dT);
    }
    // Restarts from the character's real place. recalculateForces() then moves this copy one step
    // on to give a direction, and the new point is not written back to the character.
    mPosition = mpCharacter->mLocation.mPosition;
    recalculateForces(dT);
    const float current = mpCharacter->mLocation.getRotation().z;
    float heading = current;
    // Without ground velocity the old and new points give no direction, so the present heading
    // stands.
    if (ClVector3d(mVelocity.x, mVelocity.y, 0.0f).magnitude2d() > 0.0f)
    {
        heading = ClMathUtil::computeHeading(mOldPosition, mPosition);
    }
    if (!mpCharacter->isHumanControlled())
    {
        const float rate = mpCharacter->getTurnRate() * scDegToRad;
        const float turned = ClAI::normalizeAngle(ClMathUtil::interpolateTowards(current, heading, rate, dT));
        const ClVector3d& rotation = mpCharacter->mLocation.getRotation();
        // Setting the heading it already has would only rebuild the same matrix.
        if (turned != current || rotation.x != 0.0f || rotation.y != 0.0f)
        {
            mpCharacter->setHeading(turned);
        }
        mpActor->setGlobalSpeed(mAnimSpeed);
    }
}

// Each neighbour within 10 units adds twice the offset away from it plus this character's own
// predicted travel. With one neighbour 4 units east and a predicted travel of 1 unit east, the sum
// is 8 west and 1 east, a push of 7 west.
ClVector3d ClSteering::keepDistance(float)
{
    ClVector3d sum(0.0f, 0.0f, 0.0f);
    const ClVector3d& me = mpCharacter->mLocation.mPosition;
    forEachOther(mpCharacter,
                 [&](ClCharacterObj* other)
                 {
                     const ClVector3d& them = other->mLocation.mPosition;
                     if (groundDistanceSquared(me, them) < scKeepDistance * scKeepDistance)
                     {
                         sum += 2.0f * (me - them);
                         sum += mPredictedPosition - me;
                     }
                 });
    return sum;
}

ClVector3d ClSteering::avoidCharacters(float dT)
{
    ClVector3d sum(0.0f, 0.0f, 0.0f);
    const ClVector3d& me = mpCharacter->mLocation.mPosition;
    const double h = static_cast<double>(mpCharacter->mLocation.getRotation().z);
    // A heading of 0 faces negative y, and a heading of half pi faces positive x.
    const ClVector3d facing(static_cast<float>(std::sin(h)), -static_cast<float>(std::cos(h)), 0.0f);
    forEachOther(mpCharacter,
                 [&](ClCharacterObj* other)
                 {
                     // Within pi of the facing: the arccosine of the cosine stays below pi
                     // for every direction but dead behind, so the cosine alone decides.
                     ClVector3d d = other->mLocation.mPosition - me;
                     normalize3d(d);
                     if (dotProduct3d(facing, d) > -1.0f)
                     {
                         sum += steerToAvoidCharacter(other, dT);
                     }
                 });
    return sum;
}

// Settles which of two characters gives way. One that finds the other already avoiding it speeds
// up and gets no force. Otherwise, if their predicted points are within 12 units, it slows down
// and records an avoidance in mpAvoidMe, which the other reads on its own turn.
ClVector3d ClSteering::steerToAvoidCharacter(ClCharacterObj* pAvoidMe, float dT)
{
    ClVector3d result(0.0f, 0.0f, 0.0f);
    const ClSteering& theirs = pAvoidMe->mSteering;
    if (theirs.mpAvoidMe == mpCharacter)
    {
        mAnimSpeed = std::min(mAnimSpeed + dT, scMaxAnimSpeed);
        mpAvoidMe = nullptr;
        return result;
    }
    const ClVector3d& p1 = mPredictedPosition;
    const ClVector3d& p2 = theirs.mPredictedPosition;
    const float d = groundDistance(p1, p2);
    if (d < scGiveWayDistance)
    {
        if (mpActor->getGlobalSpeed() > 0.25f)
        {
            result = 2.0f * (p1 - p2) + (p1 - mpCharacter->mLocation.mPosition);
        }
        // At distance 9 a speed of 1 drops to 0.75; at distance 6 the product is 0.5 and the floor
        // of 0.75 holds.
        mAnimSpeed = std::max(d / scGiveWayDistance * mAnimSpeed, scMinAnimSpeed);
        if (!mpAvoidMe)
        {
            mpAvoidMe = pAvoidMe;
        }
    }
    else
    {
        // The cap of 1 also brings a character that was hurrying at 1.25 straight back to normal
        // speed.
        mAnimSpeed = std::min(mAnimSpeed + dT, 1.0f);
        mpAvoidMe = nullptr;
    }
    return result;
}

// Limits scale the whole vector, which keeps its direction: a walker's force of 200 is halved to
// 100, and with mass 2 and coefficient 1 it accelerates by 50. The old velocity and position are
// saved before they change because the heading, pitch and roll are worked out from the difference.
void ClSteering::recalculateForces(float dT)
{
    const float force = mSteeringForce.magnitude3d();
    if (force > mMaxSteeringForce)
    {
        mSteeringForce *= mMaxSteeringForce / force;
    }
    mOldVelocity = mVelocity;
    mAcceleration = mSteeringForce * (1.0f / (mMass * mMassCoefficient));
    mVelocity += mAcceleration * dT;
    const float speed = mVelocity.magnitude3d();
    if (speed > mMaxVelocity)
    {
        mVelocity *= mMaxVelocity / speed;
    }
    mOldPosition = mPosition;
    mPosition += mVelocity * dT;
}

void ClSteering::tickFlying(float dT)
{
    const ClTargeting* targeting = mpCharacter->mpTargeting;
    // Without a target no matrix is written, and the velocity just fades in tick().
    if (!targeting || !targeting->mpCurTarget)
    {
        return;
    }
    const ClVector3d& from = mpCharacter->mLocation.mPosition;
    const ClVector3d toward = unit(targeting->getCurTargetPos() - from);
    ClQuaternion q0;
    q0.set(mActorOrientation);
    if (mAccumulateSteeringForce)
    {
        // At an actor speed of 10 the pull is 500 and the actor's own motion adds up to 110, well
        // over the flying limit of 170, so the sum then mostly decides direction.
        mSteeringForce =
            toward * (mActorVelocity.magnitude3d() * 50.0f) + mPredictedVelocity * 11.0f + avoidCharacters(dT);
    }
    // Must come before pitch, roll and heading, which read the values it updates. mPosition is not
    // reloaded from the character as it is for walkers: it carries on from the last tick until
    // reset() or initialize() sets it again.
    recalculateForces(dT);
    const float pitch = calculatePitch();
    const float roll = calculateRoll();
    const float heading = ClAI::normalizeAngle(ClMathUtil::computeHeading(from, from + mVelocity));
    ClQuaternion q1;
    q1.set(ClVector3d(pitch, roll, heading));
    ClQuaternion q;
    // A step of 0.02 gives a blend factor of 0.07, so the flier eases into its new attitude.
    ClQuaternion::lerp(q0, q1, scFlyingBlend * dT, q);
    ClMatrix m;
    q.get(m);
    m.translate(mPosition);
    mpActor->setMatrix(m);
    mpActor->setGlobalSpeed(mAnimSpeed);
}

// Level flight gives 0 and a vertical climb gives minus a quarter of pi. It also sets mAnimSpeed,
// so it has to run before the speed is passed to the actor: a random 0.5 gives 1.05 when level or
// climbing and 0.95 when descending.
float ClSteering::calculatePitch()
{
    const ClVector3d m = unit(mPosition - mOldPosition);
    const float pitch = -scPi / 4.0f * m.z;
    const float r = ClMathUtil::randf();
    mAnimSpeed = m.z >= 0.0f ? 1.0f + r / 10.0f : 1.0f - r / 10.0f;
    return ClAI::normalizeAngle(pitch);
}

// The arccosine is the one the fliers were tuned with: straight flight
// (s = 0) banks by a sixth of a turn's half.
float ClSteering::calculateRoll() const
{
    const ClVector3d v = unit(mVelocity);
    const ClVector3d w = unit(mOldVelocity);
    const ClVector3d u = unit(mpCharacter->mLocation.mMatrix.transform3x3(ClVector3d(0.0f, 0.0f, 1.0f)));
    // Rounding can push the product of unit vectors just past 1, where the arccosine is not a
    // number.
    const float s = std::clamp(dotProduct3d(v, crossProduct3d(u, w)), -1.0f, 1.0f);
    float roll = std::acos(s) / 3.0f;
    // An s of 0.5 gives a third of 60 degrees, a roll of 20; an s of -0.5 gives a third of 120
    // degrees, negated to -40.
    if (s < 0.0f)
    {
        roll = -roll;
    }
    return ClAI::normalizeAngle(roll);
}
