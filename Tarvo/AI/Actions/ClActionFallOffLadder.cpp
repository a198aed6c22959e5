/*
 * Kills the character on entry and then lets it drop by setting its position directly. Entry turns
 * it along the cliff plane's normal unless told to keep its heading, and marks it as cliffing
 * until exit. The collision pass adds the animation's own motion to a falling velocity kept in
 * mCurVelocity, while the tick damps that velocity.
 */
#include "Tarvo/AI/Actions/ClActionFallOffLadder.h"

#include "QzEngine/Game/Actor/ClActor.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionFallOffLadderInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = false;
    mSpeed = 1.0f;
    mFadeInTime = -1.0f;
    mbGravityOff = false;
    mbKeepHeading = false;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mFadeInTime);
    aux.boolean(mbGravityOff);
    aux.boolean(mbKeepHeading);
}

void ClActionFallOffLadder::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionFallOffLadderInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClActionShared::play(c, d->mAnimId, ClActionShared::blendOf(d->mFadeInTime), d->mSpeed, d->mLooping);
    if (!d->mbKeepHeading)
    {
        const ClPlane& plane = c->mCliffPlane;
        // Unlocked just for this turn and locked again after it, so the body holds the new heading
        // as it falls.
        c->mLocation.mbHeadingLocked = false;
        // Measured from the origin, the heading to the normal is the direction of the normal
        // itself.
        c->setHeading(
            ClMathUtil::computeHeading(ClVector3d(0.0f, 0.0f, 0.0f), ClVector3d(plane.mI, plane.mJ, plane.mK)));
        c->mLocation.mbHeadingLocked = true;
    }
    c->mbCliffing = true;
    // Drops the link to whatever it was standing on, since the body is now in the air.
    c->mpWalkableObject = nullptr;
    // Negative hit points die too: only 0 counts as already dead.
    if (c->mCharacterStats.mHP != 0)
    {
        c->die();
    }
}

void ClActionFallOffLadder::tick(ClStateMachine* pContext, float dT)
{
    ClActionShared::dampen(pContext, dT);
}

void ClActionFallOffLadder::tickCollision(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionFallOffLadderInstanceData>(pContext);
    ClCharacterObj* c = d ? pContext->mpCharacterObj : nullptr;
    // With mbGravityOff set the position is not touched at all, so the animation's motion is left
    // out too.
    if (!c || d->mbGravityOff || !c->mpActor)
    {
        return;
    }
    // Builds up over frames: with gravity 32 and dT 0.05 a body at rest reaches -1.6 and drops
    // 0.08 in the first frame.
    c->mCurVelocity.z -= c->getGravity() * dT;
    const ClMatrix& last = c->mpActor->mLastLocationMatrix;
    // The fourth row of the matrix is its translation, so the move starts from the actor's last
    // location.
    const ClVector3d from(last._41, last._42, last._43);
    // Untested against anything on the way down.
    c->setPosition(from + c->mLocation.mMatrix.transform3x3(c->mpActor->mVelocity) + c->mCurVelocity * dT);
}

void ClActionFallOffLadder::exit(ClStateMachine* pContext, int)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    c->mbCliffing = false;
    // The actor may be absent, and then there is no playback speed to set back to normal.
    if (c->mpActor)
    {
        c->mpActor->setGlobalSpeed(1.0f);
    }
}
