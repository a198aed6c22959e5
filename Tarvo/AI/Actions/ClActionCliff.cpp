/*
 * Takes a character over a cliff. enter snaps it to mCliffPlane, may turn it to the plane's normal
 * and may kill it; tickCollision then moves it by the animation's displacement and its own
 * velocity, crushing what it penetrates, until water or ground is hit. The hit is reported as a
 * drown, crater or slide input, and a slide also rewrites mCliffPlane for whichever state reads it
 * next. enter has to run before tickCollision, because it sets the mfCliffVelModifier that scales
 * the motion.
 */
#include "Tarvo/AI/Actions/ClActionCliff.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
constexpr unsigned int scCollisionAttrib = 5;
constexpr uint32_t scCrushObjects = 8;
// The next two are bits of a triangle's collision flags; scCrushObjects has the same value but
// belongs to the object mask.
constexpr uint32_t scWaterFlag = 8;
constexpr uint32_t scGroundFlag = 1;
// Below this the landing is a slope to slide down (30 degrees from flat).
constexpr float scFlatNormalZ = 0.866f;
constexpr int scCrushDamage = 99999;

ClAiConstantId sInpCliffDrown{ClAiConstants::eInputs, "INP_CLIFF_DROWN"};
ClAiConstantId sInpCliffCrater{ClAiConstants::eInputs, "INP_CLIFF_CRATER"};
ClAiConstantId sInpCliffSlide{ClAiConstants::eInputs, "INP_CLIFF_SLIDE"};
ClAiConstantId sVlGetCliffed{ClAiConstants::eVoiceLogicLines, "VL_GET_CLIFFED"};
ClAiConstantId sVlCliffEnemy{ClAiConstants::eVoiceLogicLines, "VL_CLIFF_ENEMY"};

ClVector3d normalOf(const ClPlane& p)
{
    return ClVector3d(p.mI, p.mJ, p.mK);
}

// The translation row of the actor's last location matrix, so sweeps start where the previous move
// ended; without an actor the current position has to do.
ClVector3d lastPosition(const ClCharacterObj* c)
{
    if (!c->mpActor)
    {
        return c->mLocation.mPosition;
    }
    const ClMatrix& m = c->mpActor->mLastLocationMatrix;
    return ClVector3d(m._41, m._42, m._43);
}

// Callers add this without multiplying by dT, so it counts as the distance of one tick, unlike
// mCurVelocity, which is per second.
ClVector3d frameDisplacement(const ClCharacterObj* c)
{
    return c->mpActor ? c->mpActor->mVelocity : ClVector3d(0.0f, 0.0f, 0.0f);
}

// Kills whatever the falling body penetrates, in every collision tick.
void crush(ClCharacterObj* c, float dT)
{
    // The radii come from the enemy record and the blast from the collision attribute, so a
    // character lacking either crushes nothing.
    auto* self = static_cast<ClCollisionAttrib*>(c->findAttribute(scCollisionAttrib));
    const ClEnemyRecord* record = c->mpEnemyRecord;
    if (!self || !record)
    {
        return;
    }
    const ClVector3d start = lastPosition(c);
    ClCollisionArg arg;
    arg.setSegment(start, start + ClActionUtils::getDirectionalVelocity(c) + c->mCurVelocity * dT);
    arg.mRadiusXY = record->mMovementCollisionRadiusXY;
    arg.mRadiusZ = record->mMovementCollisionRadiusZ - 1.05f;
    arg.mpSelfCollObj = self;
    arg.mObjectInclusionMask = scCrushObjects;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    ClCollisionManager::smManager.isEllipsoidPenetratingObject(arg);
    // The query hands back a single attribute, so at most one object is crushed per tick.
    ClCollisionAttrib* other = arg.mpCollAttrib;
    if (!arg.mIsCollision || !other || !other->mpOwner)
    {
        return;
    }
    ClMsgExplosion blast;
    blast.mpAttacker = c;
    blast.mPosition = self->mBoundingCenter + ClVector3d(0.0f, 0.0f, -2.0f);
    // The reach grows with the victim: radii of 1.5 and 1.0 give a blast of 2.0 around a point 2
    // units below the body's centre.
    blast.mRadius = self->mBoundingRadius + 0.5f * other->mBoundingRadius;
    blast.mpAttackRecord = nullptr;
    blast.mDamage = scCrushDamage;
    blast.mScale = 1.0f;
    // The crush is no one's attack: no mask and no faction.
    blast.mAttackMask = 0;
    blast.mFactionID = -1;
    // Sent straight to the penetrated object's owner, so this call hits no one else in the radius.
    // The message lives on the stack and must not be kept by its handler.
    other->mpOwner->handleMessage(&blast);
}
} // namespace

void ClActionCliffInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    // Data that ends early leaves the animation plain and the cliff deadly.
    mLooping = false;
    mSpeed = 1.0f;
    mFadeInTime = -1.0f;
    mbGravityOff = false;
    mbKeepHeading = false;
    mGravityDelay = 0.0f;
    mbDie = true;
    mGroundCollisionDelay = 1.0f;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mFadeInTime);
    aux.boolean(mbGravityOff);
    aux.boolean(mbKeepHeading);
    aux.real(mGravityDelay);
    aux.boolean(mbDie);
    aux.real(mGroundCollisionDelay);
}

void ClActionCliff::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionCliffInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    if (c->getRuvoActor() && d->mAnimId >= 0)
    {
        ClActionShared::play(c, d->mAnimId, ClActionShared::blendOf(d->mFadeInTime), d->mSpeed, d->mLooping);
        ClActionShared::ignoreRootBoneLift(c, true);
    }
    const ClVector3d normal = normalOf(c->mCliffPlane);
    if (!d->mbKeepHeading)
    {
        c->mLocation.mbHeadingLocked = false;
        // The heading from the origin to the normal is the direction in which the normal points.
        // The lock is lifted for this one write and then set, to hold the heading during the fall.
        c->setHeading(ClMathUtil::computeHeading(ClVector3d(0.0f, 0.0f, 0.0f), normal));
        c->mLocation.mbHeadingLocked = true;
    }
    c->mbCliffing = true;
    c->mpWalkableObject = nullptr;
    ClVoiceLogic::say(c, sVlGetCliffed.get());
    if (const ClCharacterObj* player = ClCharacterManager::getNearestPlayableCharacter(c->mLocation.mPosition))
    {
        ClVoiceLogic::say(player, sVlCliffEnemy.get());
    }
    if (d->mbDie)
    {
        // Pickups are created while they are still enabled, and the flag is cleared before die
        // runs. A character already at zero health or below gets its pickups here but does not die
        // a second time.
        c->createPickups();
        c->mbPickupEnabled = false;
        if (c->mCharacterStats.mHP > 0)
        {
            c->die();
        }
    }
    const float radius = c->mpEnemyRecord ? c->mpEnemyRecord->mMovementCollisionRadiusXY : 0.0f;
    // The distance is signed, and the move leaves the centre one radius from the plane on the
    // normal's side. With a radius of 0.5, a centre 3.0 out moves back by 2.5, and one 0.2 out is
    // pushed away by 0.3.
    const float distance = c->mCliffPlane.distance(c->mLocation.mPosition) - radius;
    c->setPosition(c->mLocation.mPosition - normal * distance);
    const ClVector3d motion = c->mCurVelocity + frameDisplacement(c);
    // The speed has to be measured before mCurVelocity is cleared below. Standing still gives 0.2,
    // a magnitude of 1.0 gives 0.7, and from 1.6 up the result stays at 1.0.
    c->mfCliffVelModifier = std::min(1.0f, 0.2f + 0.5f * motion.magnitude3d());
    c->mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
}

void ClActionCliff::tick(ClStateMachine* pContext, float dT)
{
    if (ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr)
    {
        ClActionUtils::dampenLateralMotion(c->mCurVelocity, dT);
    }
}

void ClActionCliff::exit(ClStateMachine* pContext, int)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    c->mbCliffing = false;
    if (ClRuvoActor* actor = c->getRuvoActor())
    {
        actor->setGlobalSpeed(1.0f);
    }
    ClActionShared::ignoreRootBoneLift(c, false);
}

void ClActionCliff::tickCollision(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionCliffInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    // Crushing comes before the gravity test, so a state with mbGravityOff still crushes although
    // it moves nothing here.
    crush(c, dT);
    if (d->mbGravityOff)
    {
        return;
    }
    // Blends from full animation motion at the plane to the entry modifier at 2 units or more from
    // it. With a modifier of 0.4, the scale is 1.0 at the plane, 0.7 at 1 unit and 0.4 from 2
    // units on.
    const float f = std::min(1.0f, 0.5f * std::fabs(c->mCliffPlane.distance(c->mLocation.mPosition)));
    const float scale = (1.0f - f) + f * c->mfCliffVelModifier;
    // The displacement is in the character's own axes, so it is rotated into the world before it
    // is added to a position.
    const ClVector3d move = c->mLocation.mMatrix.transform3x3(frameDisplacement(c) * scale);
    // Without mbDie, or before the delay is over, the body gains no fall speed and is not tested
    // against the world.
    const bool falls = d->mbDie && pContext->mTimeInState > d->mGravityDelay;
    if (falls)
    {
        c->mCurVelocity.z -= c->getGravity() * dT;
    }
    const ClVector3d last = lastPosition(c);
    ClVector3d target = last + move + c->mCurVelocity * dT;
    if (falls)
    {
        const bool ground = pContext->mTimeInState > d->mGroundCollisionDelay;
        ClCollisionArg arg;
        arg.setSegment(last, target);
        arg.mObjectInclusionMask = 0xFFFFFFFFu;
        arg.mObjectExclusionMask = 0;
        arg.mExclusionFlagMask = 0;
        // Until the ground delay has passed the sweep sees water alone, so the body passes through
        // ground near the start of the fall.
        arg.mInclusionFlagMask = ground ? scWaterFlag | scGroundFlag : scWaterFlag;
        ClWorld::isPointCollision(arg);
        if (arg.mIsCollision)
        {
            const ClVector3d n = arg.mNormal;
            // Removes the part of the movement that goes into the surface and keeps the rest. On
            // flat ground a delta of (1, 0, -2) becomes (1, 0, 0).
            target = last + arg.mDelta - n * dotProduct3d(arg.mDelta, n);
            if (const ClCollisionTriangle* hit = arg.mpCollisionTriangle)
            {
                // Water is tested first, so a triangle flagged as both water and ground drowns the
                // character whatever its slope.
                if (hit->mCollisionFlags.get() & scWaterFlag)
                {
                    c->setInput(sInpCliffDrown.get());
                    if (c->mpEnemyRecord && c->mpEnemyRecord->mWaterCliffPfxId != 0)
                    {
                        ClParticleManager::generateParticle(c->mpEnemyRecord->mWaterCliffPfxId, target,
                                                            c->mLocation.getRotation(), c->mSectorIndex, -1.0f, false);
                    }
                }
                else if (n.z > scFlatNormalZ)
                {
                    // A slope of 20 degrees has a normal z of about 0.94 and craters; one of 40
                    // degrees has about 0.77 and slides.
                    c->setInput(sInpCliffCrater.get());
                }
                else
                {
                    c->setInput(sInpCliffSlide.get());
                    ClVector3d slide(-n.x, -n.y, 0.0f);
                    normalize3d(slide);
                    const float radius = c->mpEnemyRecord ? c->mpEnemyRecord->mMovementCollisionRadiusXY : 0.0f;
                    // The new plane faces horizontally into the slope and is placed so that the
                    // current position lies one radius in front of it. The snap in enter would
                    // therefore find a distance of zero from this position.
                    c->mCliffPlane = {slide.x, slide.y, slide.z, -dotProduct3d(slide, c->mLocation.mPosition) + radius};
                }
            }
            // Drops the speed into the surface too, or the fall speed gathered so far would push
            // into it again on the next tick.
            c->mCurVelocity = c->mCurVelocity - n * dotProduct3d(c->mCurVelocity, n);
        }
    }
    // Reached with or without a hit, and also when the body is not falling and just follows the
    // animation.
    c->setPosition(target);
}
