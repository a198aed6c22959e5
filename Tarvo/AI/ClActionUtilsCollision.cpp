// The character movement collision services of ClActionUtils.
#include <cmath>

#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClPhysicsAttrib.h"
#include "QzEngine/Game/Physics/ClRigidBody.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

namespace
{
// A wall hit treats the move as going at least this far into the wall, so the correction along the
// normal is never zero, even for a move parallel to the wall or away from it.
constexpr float scWallLimit = -0.001f;
constexpr float scPushOut = 0.0005f;
constexpr float scMaxPointVelocity = 1.0f;
constexpr int scMaxPasses = 6;
// 30 degrees in radians: a contact normal closer than this to straight up counts as standing on
// the object.
constexpr float scWalkedOnAngle = 0.52359879f;
// The cosine limit of -0.75 means facing the wall within about 41 degrees of head-on.
constexpr float scBlockedByWall = -1.0f + 0.25f;
constexpr float scRestingImpulse = 1.6f;
constexpr int scShoulderChargeDamage = 1000000;
constexpr uint32_t scSeparationMask = 0x407u;
constexpr float scPushOnLedgeSeconds = 0.3f;

ClAiConstantId sInpFalling{ClAiConstants::eInputs, "INP_FALLING"};
ClAiConstantId sInpLanding{ClAiConstants::eInputs, "INP_LANDING"};
ClAiConstantId sInpBlockedByProp{ClAiConstants::eInputs, "INP_BLOCKED_BY_PROP"};
ClAiConstantId sInpBlockedByWall{ClAiConstants::eInputs, "INP_BLOCKED_BY_WALL"};
ClAiConstantId sInpPushAiOnLedge{ClAiConstants::eInputs, "INP_PUSH_AI_ON_LEDGE"};

ClCollisionManager& collision()
{
    return ClCollisionManager::smManager;
}

ClCollisionAttrib* ownVolume(ClCharacterObj* character)
{
    return static_cast<ClCollisionAttrib*>(character->findAttribute(eAttribCollision));
}

// The frame's move starts from the actor's last location matrix, not from the character's present
// location.
ClVector3d lastPosition(const ClActor& actor)
{
    const ClMatrix& m = actor.mLastLocationMatrix;
    return ClVector3d(m._41, m._42, m._43);
}

// A query from start along delta with the character's masks.
ClCollisionArg query(ClCharacterObj* character, const ClVector3d& start, const ClVector3d& delta)
{
    ClCollisionArg arg;
    arg.mPosition = start;
    arg.mEndPosition = start + delta;
    arg.mDelta = delta;
    // QzBuildMasksForCollider ORs into this mask and overwrites the other three, so it has to
    // start at zero.
    unsigned int objectExclusion = 0;
    QzBuildMasksForCollider(character, arg.mInclusionFlagMask, arg.mExclusionFlagMask, arg.mObjectInclusionMask,
                            objectExclusion);
    arg.mObjectExclusionMask = objectExclusion;
    return arg;
}

// A record-less character cannot be measured: it stays put, said once for
// each character in a row so a frame loop does not flood the log.
bool hasRecord(ClCharacterObj* character)
{
    static const ClCharacterObj* sLastReported = nullptr;
    if (character->mpEnemyRecord)
    {
        return true;
    }
    if (sLastReported != character)
    {
        sLastReported = character;
        ClDevConsole::printf("{yWARNING:} Character without an enemy record is not moved\n");
    }
    return false;
}
} // namespace

void QzBuildMasksForCollider(ClCharacterObj* collider, unsigned int& inclusionFlagMask,
                             unsigned int& exclusionFlagMask, unsigned int& objectInclusionFlagMask,
                             unsigned int& objectExclusionFlagMask)
{
    inclusionFlagMask = 0x1u;
    exclusionFlagMask = 0x8u;
    objectInclusionFlagMask = 0x8u;
    // The first matching case wins: a human-controlled character gets its own bits even if it is
    // also playable, and the faction is looked at only when neither holds.
    if (collider->isHumanControlled())
    {
        objectInclusionFlagMask |= 0x20200u;
    }
    else if (collider->isPlayable())
    {
        objectInclusionFlagMask |= 0x10200u;
    }
    else if (collider->getFactionID() == 1)
    {
        objectInclusionFlagMask |= 0x8000u;
    }
    else
    {
        objectInclusionFlagMask |= 0x80u;
    }
    // Cliffs block only while the character is set to collide with them and its cliff timer has
    // run out. Both masks change together, the one for flags and the one for objects.
    if (collider->mCollideWithCliffs && !(collider->mCliffTimer > 0.0f))
    {
        inclusionFlagMask |= 0x20u;
        objectInclusionFlagMask |= 0x40000u;
    }
    // The character's extra masks are ORed in last, so they can add bits but never take away one
    // chosen above.
    inclusionFlagMask |= collider->mExtraCollisionInclusionMask;
    exclusionFlagMask |= collider->mExtraCollisionExclusionMask;
    objectInclusionFlagMask |= collider->mExtraCollisionObjectInclusionMask;
    objectExclusionFlagMask |= collider->mExtraCollisionObjectExclusionMask;
}

void ClActionUtils::collideCharacter(ClCharacterObj* character, ClVector3d& charVelocity, float dT)
{
    if (!character || !character->mpActor || !hasRecord(character))
    {
        return;
    }
    ClCharacterObj& c = *character;
    // This reads the flag the previous move left, so it must come before mAirborne is set below. A
    // character on a ledge, or with both ground flags set, is not treated as airborne, and its
    // time in the air restarts at 0.
    bool airborne = c.mAirborne && !c.mbOnLedge && !(c.mOnGround && c.mOnGroundBack);
    c.mTimeInAir = airborne ? c.mTimeInAir + dT : 0.0f;
    // Assumed airborne until a test finds ground: the downward, horizontal and safety line tests
    // clear the flag when they land the character. Setting it after the tests would undo a
    // landing.
    c.mAirborne = true;
    int sector = c.mSectorIndex;
    ClVector3d start = lastPosition(*c.mpActor);
    const ClVector3d animation = getDirectionalVelocity(character);
    // In a linked move gravity acts only when link gravity is enabled, and on a ledge it never
    // does.
    if (c.mGravityEnabled && !c.mbOnLedge && (!c.isInLinkedMove() || c.mLinkGravityEnabled))
    {
        charVelocity.z -= c.getGravity() * dT;
    }
    // The root motion is used as a displacement for the frame, so only the physical velocity is
    // multiplied by dT.
    ClVector3d delta = animation + charVelocity * dT;
    ClVector3d newPosition = start + delta;
    ClCollisionAttrib* hit = nullptr;
    ClVector3d normal(0.0f, 0.0f, 0.0f);
    if (checkMovementCollisions(character, newPosition, start, delta, normal, sector, dT, &hit, airborne))
    {
        // The tests work by changing delta, so the end position is worked out again from the same
        // start.
        newPosition = start + delta;
        bool wallTest = true;
        if (hit)
        {
            normalize3d(normal);
            // The zero check covers a collision that left no normal. For a usable normal, normal.z
            // is the cosine of its angle from straight up, so 0.9 (about 26 degrees) counts as
            // walked on and 0.8 (about 37) does not.
            const bool walkedOn = (normal.x != 0.0f || normal.y != 0.0f || normal.z != 0.0f) &&
                                  std::acos(normal.z) < scWalkedOnAngle;
            ClAttributeObj* owner = hit->mpOwner;
            if (owner && walkedOn)
            {
                ClMsgObject msg;
                msg.setName("WalkedOn");
                msg.setInstigator(character);
                owner->handleMessage(&msg);
            }
            else if (owner && owner->isKindOf(&ClPropObj::msRTTI))
            {
                auto* prop = static_cast<ClPropObj*>(owner);
                // A crash move strikes a crashable prop through a message and still goes on to the
                // wall test. A destructible prop that is not struck this way sets its own input
                // instead, and the wall test is skipped so that one contact does not raise both
                // inputs.
                if (c.mCrashMovement && prop->mPropElsRecord.mCrashable)
                {
                    ClMsgStruckByShoulderCharge msg;
                    msg.mpAttacker = character;
                    msg.mFactionId = c.getFactionID();
                    msg.mDamage = scShoulderChargeDamage;
                    prop->handleMessage(&msg);
                }
                else if (prop->mIsDestructible)
                {
                    c.setInput(sInpBlockedByProp.get());
                    wallTest = false;
                }
            }
        }
        if (wallTest)
        {
            const ClMatrix& m = c.mLocation.mMatrix;
            // The character faces along its negative local y axis, hence the negated second row of
            // its matrix.
            const ClVector3d facing(-m._21, -m._22, -m._23);
            if (dotProduct3d(facing, normal) < scBlockedByWall)
            {
                c.setInput(sInpBlockedByWall.get());
            }
        }
    }
    // This comes after the collision tests because it needs the corrected delta and the sector the
    // ground probe found, and it may replace both the position and the sector before they are
    // stored.
    testTeleportalCollisions(character, delta, newPosition, sector);
    c.setSectorIndex(sector);
    c.mpActor->setPosition(newPosition);
}

bool ClActionUtils::checkMovementCollisions(ClCharacterObj* character, ClVector3d& desiredPos,
                                            ClVector3d& lastCharPos, ClVector3d& vDelta,
                                            ClVector3d& collisionNormal, int& sectorIndex, float dT,
                                            ClCollisionAttrib** ppContactObject, bool& bAirborne)
{
    if (!character || !hasRecord(character))
    {
        return false;
    }
    ClCharacterObj& c = *character;
    // Separation runs first and does not depend on the world collision flags, so the world tests
    // below also check the push it adds to the delta. Its result is kept through the early
    // returns.
    bool collided = doCharacterSeparation(character, desiredPos, vDelta, dT);
    if (ppContactObject)
    {
        *ppContactObject = nullptr;
    }
    if (!c.mWorldCollisionEnabled || (c.isInLinkedMove() && !c.mLinkWorldCollisionEnabled))
    {
        return collided;
    }
    if (c.mbOnLedge)
    {
        const float h = c.mLocation.getRotation().z;
        // This unit vector is at right angles to the facing, so only sideways motion along the
        // ledge remains. At heading 0 a delta of (0.2, 0.1, -0.3) becomes (0.2, 0, 0).
        const ClVector3d side(std::cos(h), std::sin(h), 0.0f);
        vDelta = side * dotProduct3d(vDelta, side);
        return collided;
    }
    const float rxy = c.mpEnemyRecord->mMovementCollisionRadiusXY;
    const float rz = c.mpEnemyRecord->mMovementCollisionRadiusZ;
    // The ellipsoid's half height is rz - 0.5, so from this centre it spans from 1.0 to 2 x rz
    // above the character's position. With rz = 1.5 that is 1.0 to 3.0. Ground lower than that is
    // left to the downward test.
    const ClVector3d centre = lastCharPos + ClVector3d(0.0f, 0.0f, 0.5f + rz);
    if (c.mFastCollisionEnabled)
    {
        collided |= doDownwardTest(character, centre, vDelta, sectorIndex, rz, bAirborne);
    }
    else
    {
        ClCollisionAttrib* hit = nullptr;
        // Each pass tests the delta left by the one before, from the same centre, because sliding
        // off one wall can lead into another. The loop ends at the first pass that is not blocked.
        for (int pass = 0; pass < scMaxPasses; ++pass)
        {
            bool blocked = false;
            if (doHorizontalTest(character, centre, vDelta, &hit, collisionNormal, rxy, rz, bAirborne))
            {
                // The body is pushed at most once per call, and not at all when separation has
                // already set collided.
                if (!collided && hit)
                {
                    ClVector3d at = centre;
                    applyForcesToCollisionObject(character, at, hit, vDelta, dT);
                }
                collided = blocked = true;
            }
            if (doDownwardTest(character, centre, vDelta, sectorIndex, rz, bAirborne))
            {
                collided = true;
                // A ground correction asks for another pass only for playable characters; for
                // others only a wall hit does.
                blocked = blocked || c.isPlayable();
            }
            if (!blocked)
            {
                break;
            }
            // If even the last pass was blocked, no delta has been shown to be free, so the
            // character does not move this frame.
            if (pass == scMaxPasses - 1)
            {
                vDelta = ClVector3d(0.0f, 0.0f, 0.0f);
            }
        }
        if (ppContactObject)
        {
            *ppContactObject = hit;
        }
    }
    // A player moving farther than its own radius in one frame also gets a line test, compared in
    // squares: with a radius of 0.8, a move of 1.0 gives 1.0 > 0.64.
    if (dotProduct3d(vDelta, vDelta) > rxy * rxy && c.isKindOf(&ClPlayerObj::msRTTI))
    {
        collided |= doSafetyLineTest(character, centre, vDelta);
    }
    return collided;
}

bool ClActionUtils::doHorizontalTest(ClCharacterObj* character, const ClVector3d& lastCharPos, ClVector3d& vDelta,
                                     ClCollisionAttrib** ppCollider, ClVector3d& collisionNormal, float radiusXY,
                                     float radiusZ, bool)
{
    ClCollisionArg arg = query(character, lastCharPos, vDelta);
    arg.mRadiusXY = radiusXY;
    // The shortened half height belongs with the raised centre that checkMovementCollisions passes
    // in; change one and the clearance above the ground changes.
    arg.mRadiusZ = radiusZ - 0.5f;
    // Passing the character's own volume lets the query tell it from the obstacles.
    arg.mpSelfCollObj = ownVolume(character);
    collision().isEllipsoidPenetratingAll(arg);
    if (!arg.mIsCollision)
    {
        return false;
    }
    if (arg.mpCollAttrib && ppCollider)
    {
        *ppCollider = arg.mpCollAttrib;
    }
    const ClVector3d n = arg.mNormal;
    const float zBefore = vDelta.z;
    float d = dotProduct3d(vDelta, n);
    if (d > scWallLimit)
    {
        d = scWallLimit;
    }
    // Takes out the part of the move going into the wall and keeps the part along it. If 0.3 of
    // the move goes into the wall, 0.3 is added back along the normal; the small push-out below
    // then leaves a gap.
    vDelta = vDelta - n * d;
    ClVector3d p = arg.mPointVelocity;
    // The contact point's velocity carries the character along the normal when the obstacle moves.
    // It is cut to length 1, so a fast obstacle cannot throw the character farther than that in
    // one pass.
    if (dotProduct3d(p, p) > scMaxPointVelocity)
    {
        normalize3d(p);
    }
    vDelta = vDelta + n * dotProduct3d(p, n);
    vDelta = vDelta + n * scPushOut;
    collisionNormal = n;
    if (arg.mpCollisionTriangle)
    {
        character->mbHangDown = false;
    }
    // A falling move that the contact raised by more than 1.0 is a landing: -1.2 turned into -0.1
    // is raised by 1.1 and counts.
    if (zBefore < 0.0f && vDelta.z - zBefore > 1.0f)
    {
        character->mCurVelocity.z = 0.0f;
        character->setInput(sInpLanding.get());
        character->mAirborne = false;
    }
    return true;
}

bool ClActionUtils::doDownwardTest(ClCharacterObj* character, const ClVector3d& lastCharPos, ClVector3d& vDelta,
                                   int& sectorIndex, float radiusZ, bool bAirborne)
{
    // The falling part is added back to the start, so the probe begins no lower than the centre
    // and cannot start beneath ground that the move would pass through.
    const float down = vDelta.z < 0.0f ? -vDelta.z : 0.0f;
    const ClVector3d probeStart = lastCharPos + vDelta + ClVector3d(0.0f, 0.0f, down);
    const ClVector3d probe(0.0f, 0.0f, -(1.0f + 0.5f + radiusZ + down));
    ClCollisionArg arg = query(character, probeStart, probe);
    if (!collision().isPointCollisionAll(arg))
    {
        // Nothing was found down to 1.0 below where the feet would end; only a downward move
        // reports falling, so a jump on its way up does not.
        if (vDelta.z < 0.0f)
        {
            character->setInput(sInpFalling.get());
        }
        return false;
    }
    sectorIndex = arg.mSectorIndex;
    const ClVector3d contact = probeStart + probe * arg.mDeltaRatio;
    if (const ClCollisionTriangle* triangle = arg.mpCollisionTriangle)
    {
        if (character->mpActor)
        {
            character->mpActor->setSurfaceType(triangle->mSurfaceType);
        }
        ClVector3d colour(0.0f, 0.0f, 0.0f);
        triangle->modulationColor(contact, colour, arg.mSectorIndex);
        character->setModulationColor(colour, lastCharPos);
    }
    // Both values are offsets from the probe start and negative: where the ground is, and where
    // the feet would be after the move. With radiusZ 1.0 and a fall of 0.2, feet is -1.7 and the
    // probe is 2.7 long.
    const float ground = arg.mDeltaRatio * probe.z;
    const float feet = -(0.5f + radiusZ + down);
    // An airborne character keeps falling until the ground reaches its feet. One that was on the
    // ground skips this and is drawn down onto ground up to 1.0 below, which keeps it on slopes
    // and steps.
    if (bAirborne && ground < feet)
    {
        if (vDelta.z >= 0.0f)
        {
            return false;
        }
        if (feet - ground > 0.1f)
        {
            character->setInput(sInpFalling.get());
        }
        return false;
    }
    // A character with upward velocity is not held to the ground, or a jump would be cancelled as
    // it starts.
    if (character->mCurVelocity.z > 0.0f)
    {
        return false;
    }
    // Puts the feet on the ground. Continuing the numbers above, a hit at ratio 0.6 gives ground
    // -1.62, so a delta of -0.2 becomes -0.12.
    vDelta.z -= feet - ground;
    character->mCurVelocity.z = 0.0f;
    character->setInput(sInpLanding.get());
    character->mAirborne = false;
    character->mLastValidPosition = contact;
    // Corrections under 0.001 are not reported, so standing on level ground does not use up
    // passes.
    return std::fabs(feet - ground) >= 0.001f;
}

bool ClActionUtils::doSafetyLineTest(ClCharacterObj* character, const ClVector3d& lastPos, ClVector3d& vDelta)
{
    ClCollisionArg arg = query(character, lastPos, vDelta);
    if (!collision().isPointCollisionAll(arg))
    {
        return false;
    }
    // A hit on the line gives no corrected path, so the whole move and the velocity are dropped,
    // and the character counts as landed rather than left falling in place.
    vDelta = ClVector3d(0.0f, 0.0f, 0.0f);
    character->mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    character->setInput(sInpLanding.get());
    character->mAirborne = false;
    return true;
}

bool ClActionUtils::doCharacterSeparation(ClCharacterObj* character, const ClVector3d& curCharPos,
                                          ClVector3d& vDelta, float)
{
    if (!character || !character->mpEnemyRecord)
    {
        return false;
    }
    ClCharacterObj& c = *character;
    const ClEnemyRecord& record = *c.mpEnemyRecord;
    // These characters are not pushed: a negative mass, for one, marks a character that others
    // must give way to, as the share below shows.
    if (c.mImmobilizedType > 0 || c.isInLinkedMove() || !c.isCharacterSeparationEnabled() || record.mMass < 0.0f ||
        !ownVolume(character) || c.mFastCollisionEnabled || c.mImmovable)
    {
        return false;
    }
    const float ownRadius = record.mSeparationCollisionRadiusXY;
    ClCylinderFindArg arg;
    arg.mPosition = curCharPos;
    arg.mRadius = ownRadius;
    arg.mHeight = 2.0f * record.mMovementCollisionRadiusZ;
    arg.mMask = scSeparationMask;
    if (!collision().findObjectsCylinder(arg))
    {
        return false;
    }
    bool pushed = false;
    for (int i = 0; i < arg.mNumObjects && i < ClFindArg::scMaxObjects; ++i)
    {
        ClAttributeObj* found = arg.mapObjects[i];
        if (found == character || !found || !found->isKindOf(&ClCharacterObj::msRTTI))
        {
            continue;
        }
        auto* other = static_cast<ClCharacterObj*>(found);
        // A neighbour without a record has no radius or mass to share by.
        if (!other->isCharacterSeparationEnabled() || !other->mpEnemyRecord)
        {
            continue;
        }
        const ClEnemyRecord& theirs = *other->mpEnemyRecord;
        ClVector3d d = other->mLocation.mPosition - curCharPos;
        d.z = 0.0f;
        // On a ledge there is no room to push sideways, so a move towards the other character is
        // stopped instead. A human-controlled character also gives the other a timed input if that
        // one is not human controlled.
        if (c.mbOnLedge && other->mbOnLedge)
        {
            if (vDelta.x * d.x + vDelta.y * d.y > 0.0f)
            {
                vDelta.x = 0.0f;
                vDelta.y = 0.0f;
                pushed = true;
            }
            if (c.isHumanControlled() && !other->isHumanControlled())
            {
                other->startPersistentTimedInput(sInpPushAiOnLedge.get(), scPushOnLedgeSeconds);
            }
            continue;
        }
        float share = 0.0f;
        // The share is the part of the overlap this character gives way by. This case comes first
        // so that a negative mass never enters the sum below.
        if (theirs.mMass < 0.0f || other->mImmovable || other->mbOnLedge)
        {
            share = 1.0f;
        }
        else if (c.mbOnLedge)
        {
            share = 0.0f;
        }
        else if (theirs.mMass == 0.0f)
        {
            // Zero mass yields to positive mass: against a zero-mass neighbour a heavier character
            // does not move, and two zero-mass ones share equally. A zero-mass character meeting a
            // positive mass gets the full share from the formula below.
            share = record.mMass == 0.0f ? 0.5f : 0.0f;
        }
        else
        {
            // The lighter one moves more: at mass 80 against 40 this character takes 1 - 80/120, a
            // third, and the other takes two thirds when it is the one being moved.
            share = 1.0f - record.mMass / (record.mMass + theirs.mMass);
        }
        if (share <= 0.0f)
        {
            continue;
        }
        const float dist = d.magnitude3d();
        // Two characters at the same spot have no direction between them; the zero vector avoids
        // dividing by zero and leaves the delta as it is.
        const ClVector3d u = dist > 0.0f ? d * (1.0f / dist) : ClVector3d(0.0f, 0.0f, 0.0f);
        const float penetration = dist - (ownRadius + theirs.mSeparationCollisionRadiusXY);
        if (penetration >= 0.0f)
        {
            continue;
        }
        // Penetration is negative, so the push points away from the neighbour. At distance 0.9
        // with radii of 0.6 each it is -0.3, and a third of that moves the character 0.1. The cap
        // below limits one neighbour's push to half the own radius, here 0.3.
        float push = penetration * share;
        if (push < -0.5f * ownRadius)
        {
            push = -0.5f * ownRadius;
        }
        vDelta = vDelta + u * push;
        pushed = true;
    }
    return pushed;
}

float ClActionUtils::computeSeparationDistance(const ClAttributeObj* obj1, const ClAttributeObj* obj2)
{
    const ClVector3d d = obj2->mLocation.mPosition - obj1->mLocation.mPosition;
    float distance = d.magnitude3d();
    for (const ClAttributeObj* obj : {obj1, obj2})
    {
        if (obj->isKindOf(&ClCharacterObj::msRTTI))
        {
            const ClEnemyRecord* record = static_cast<const ClCharacterObj*>(obj)->mpEnemyRecord;
            distance -= record ? record->mSeparationCollisionRadiusXY : 0.0f;
        }
    }
    return distance;
}

bool ClActionUtils::applyForcesToCollisionObject(ClCharacterObj* character, ClVector3d& lastPos,
                                                 ClCollisionAttrib* collider, ClVector3d& vDelta, float dT)
{
    // No time, no velocity: dividing would give the body an infinite force.
    if (!character || !collider || !collider->mpOwner || !character->mpEnemyRecord || !(dT > 0.0f))
    {
        return false;
    }
    auto* physics = static_cast<ClPhysicsAttrib*>(collider->mpOwner->findAttribute(eAttribPhysics));
    if (!physics || physics->mType != ClPhysicsAttrib::PT_RIGID_BODY || !physics->mpRigidBody)
    {
        return false;
    }
    const ClVector3d v = vDelta * (1.0f / dT);
    const ClVector3d point = lastPos + vDelta;
    const float m = character->mpEnemyRecord->mMass;
    // A resting body gets one impulse whose size depends on the character's mass but not its
    // speed. A body already in motion gets a force that grows with both.
    if (physics->mpRigidBody->isResting())
    {
        ClVector3d direction = v;
        normalize3d(direction);
        physics->mpRigidBody->applyImpulse(direction * (scRestingImpulse * m), point);
    }
    else
    {
        physics->mpRigidBody->addForce(v * m, point);
    }
    return false;
}

int ClActionUtils::testPortalCollision(int prevSectorIndex, const ClVector3d& from, const ClVector3d& to)
{
    ClCollisionArg arg;
    arg.setSegment(from, to);
    arg.mRadius = 0.0f;
    arg.mObjectInclusionMask = 0xFFFFFFFFu;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    bool teleport = false;
    ClMatrix transform;
    ClWorld::isPortalCollision(prevSectorIndex, arg, teleport, transform);
    // The sector changes only on a hit with a valid index; otherwise the previous one stands, so a
    // caller always gets back a usable value if it passed one in.
    return arg.mIsCollision && arg.mSectorIndex >= 0 ? arg.mSectorIndex : prevSectorIndex;
}

void ClActionUtils::testPortalCollision(ClCharacterObj* character)
{
    if (!character || !character->mpActor)
    {
        return;
    }
    const int sector =
        testPortalCollision(character->mSectorIndex, lastPosition(*character->mpActor), character->mLocation.mPosition);
    if (sector != character->mSectorIndex)
    {
        character->setSectorIndex(sector);
    }
}

void ClActionUtils::testTeleportalCollisions(ClCharacterObj* character, ClVector3d delta, ClVector3d& newPosition,
                                             int& newSectorIndex)
{
    if (!character || !character->mpActor || !ClWorld::sectorHasTeleportals(newSectorIndex))
    {
        return;
    }
    // The test segment is raised by this height from the position at the feet; 1.0 stands in for a
    // character without a record.
    const float h = character->mpEnemyRecord ? character->mpEnemyRecord->mMovementCollisionRadiusZ : 1.0f;
    const ClVector3d last = lastPosition(*character->mpActor);
    ClCollisionArg arg;
    arg.mPosition = last + ClVector3d(0.0f, 0.0f, h);
    arg.mDelta = delta;
    arg.mEndPosition = arg.mPosition + delta;
    arg.mObjectInclusionMask = 0;
    arg.mObjectExclusionMask = 0;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    arg.mExclusionFlagMask = 0;
    arg.mpSelfCollObj = ownVolume(character);
    bool teleport = false;
    ClMatrix transform;
    ClWorld::isPortalCollision(newSectorIndex, arg, teleport, transform);
    if (arg.mIsCollision && teleport)
    {
        // The transform is applied to the unraised end position, so the raise used for the test
        // does not end up in the result.
        newPosition = transform.transformCoord(last + delta);
        newSectorIndex = arg.mSectorIndex;
        if (ClCollisionAttrib* volume = ownVolume(character))
        {
            // The volume's matrix still belongs to the place before the jump, so it is marked as
            // not valid.
            volume->mValidMatrix = 0;
        }
    }
}
