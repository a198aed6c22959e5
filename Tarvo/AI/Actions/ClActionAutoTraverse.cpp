/*
 * Carries a character over an obstacle using the normal, type and walking flag already stored on
 * it. enter looks up the record for the type, judges the approach angle and picks the animation;
 * its verdicts, mbFailure and mbCollide, then steer tick and tickCollision. Velocity is replaced
 * for the length of the state and taken from mWorldVelocity again in exit, which also undoes the
 * root bone setting.
 */
#include "Tarvo/AI/Actions/ClActionAutoTraverse.h"

#include <cmath>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClAutoTraverseDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClNettlewispObj.h"

namespace
{
constexpr float scDegree = 0.017453292f;
// The surfaces and objects the look-ahead finds to traverse: the character
// passes over the one it is on.
constexpr uint32_t scTraverseSurface = 16;
constexpr uint32_t scTraverseObjects = 0x80000;
// The smallest positive normal float: the traverse is not "at rest".
constexpr float scTinyRise = 1.1754944e-38f;

ClAiConstantId sInpFalling{ClAiConstants::eInputs, "INP_FALLING"};
ClAiConstantId sInpCameraBehindPlayer{ClAiConstants::eInputs, "INP_CAMERA_BEHIND_PLAYER"};
} // namespace

void ClActionAutoTraverse::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionAutoTraverseInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    const ClVector3d n = c->mAutoTraverseNormal;
    const bool walking = c->mbAutoTraverseWalking;
    const ClAutoTraverseRecord* record = ClAutoTraverseDB::instance().getRecord(int(c->mAutoTraverseType));
    ClRuvoActor* actor = c->getRuvoActor();
    // Compares the exact type, so an object of a derived class with its own RTTI does not match.
    if (actor && c->mpRTTI == &ClNettlewispObj::msRTTI)
    {
        actor->setSurfaceType(c->mAutoTraverseSurfaceType);
    }
    d->mbFailure = false;
    if (record && record->mFailureAnimId >= 0)
    {
        const ClVector3d row = c->mLocation.mMatrix.getRow1();
        const ClVector3d f(-row.x, -row.y, -row.z);
        // The left side is 1 for a head-on approach and shrinks as the character comes in at a
        // slant. With a threshold of 45 the limit is about 0.707: 30 degrees off gives 0.866 and
        // passes, 60 degrees off gives 0.5 and fails. A record without a failure animation cannot
        // fail.
        d->mbFailure = -(n.x * f.x + n.y * f.y) < std::cos(record->mfFailureAngularThreshold * scDegree);
    }
    // Later choices override earlier ones: the plain animation, then the walking one, then the
    // failure one. Without a record, animation 0 plays with a blend of 100.
    int anim = 0;
    int blend = 100;
    if (record)
    {
        anim = record->mAnimId;
        blend = record->mAnimBlendTime;
        if (walking && record->mWalkAnimId >= 0)
        {
            anim = record->mWalkAnimId;
        }
        if (d->mbFailure && record->mFailureAnimId >= 0)
        {
            anim = record->mFailureAnimId;
        }
        if (record->mbSnapCamera)
        {
            c->setInput(sInpCameraBehindPlayer.get());
        }
    }
    ClActionShared::play(c, anim, blend, 1.0f, false);
    d->mAnimId = anim;
    c->mCurVelocity = ClVector3d(0.0f, 0.0f, scTinyRise);
    if (actor)
    {
        actor->ignoreSecondaryRootBoneTranslation(true);
    }
    // A failed approach keeps its heading, since the character is not going across.
    if (!d->mbFailure && record && record->mbAutoCorrect)
    {
        c->setHeading(ClActionUtils::calcHeading(n.x, n.y));
    }
    // A failure collides whatever the record says; a success does so just when the record asks for
    // it.
    d->mbCollide = d->mbFailure || (record && record->mbCollide);
}

void ClActionAutoTraverse::tick(ClStateMachine* pContext, float)
{
    const auto* d = ClActionShared::data<ClActionAutoTraverseInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    if (d->mbFailure)
    {
        // Raised on every tick of a failed traverse, not once on entry.
        c->setInput(sInpFalling.get());
    }
    c->mCollideWithCliffs = false;
    c->mDieWhenCrossingCliffs = false;
}

void ClActionAutoTraverse::tickCollision(ClStateMachine* pContext, float dT)
{
    const auto* d = ClActionShared::data<ClActionAutoTraverseInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    // Without a collision pass portals still have to be tested, or the character could cross one
    // unnoticed.
    if (!d->mbCollide)
    {
        ClActionUtils::testPortalCollision(c);
        return;
    }
    // The masks and the gravity flag belong to the character, so they are saved here and put back
    // after the pass. The bits are added with OR to keep exclusions that were already set.
    const uint32_t surfaces = c->mExtraCollisionExclusionMask;
    const uint32_t objects = c->mExtraCollisionObjectExclusionMask;
    const bool gravity = c->mGravityEnabled;
    c->mExtraCollisionExclusionMask |= scTraverseSurface;
    c->mExtraCollisionObjectExclusionMask |= scTraverseObjects;
    c->mGravityEnabled = false;
    ClActionUtils::collideCharacter(c, c->mCurVelocity, dT);
    c->mExtraCollisionExclusionMask = surfaces;
    c->mExtraCollisionObjectExclusionMask = objects;
    c->mGravityEnabled = gravity;
}

void ClActionAutoTraverse::exit(ClStateMachine* pContext, int)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    if (ClRuvoActor* actor = c->getRuvoActor())
    {
        actor->ignoreSecondaryRootBoneTranslation(false);
    }
    // Drops the tiny upward velocity that enter put in.
    c->mCurVelocity = c->mWorldVelocity;
}
