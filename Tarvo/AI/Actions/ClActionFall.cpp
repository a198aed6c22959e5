/*
 * Drives a fall by rewriting the character's velocity on every tick from values saved on entry.
 * The record keeps the entry velocity and the character's own gravity, which exit puts back.
 * Horizontal motion comes from the saved velocity or, when a jump target is found, from tracking
 * it. The collision pass then carries out the move.
 */
#include "Tarvo/AI/Actions/ClActionFall.h"

#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionFallInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mGravity = 0.0f;
    mLooping = false;
    mSpeed = 1.0f;
    mFadeInTime = -1.0f;
    mGravityMultiplier = 1.0f;
    mbFaceTarget = false;
    mNavTypeSymbol = SYMBOL_NULL;
    mVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mFadeInTime);
    aux.real(mGravityMultiplier);
    aux.boolean(mbFaceTarget);
    aux.navType(mNavTypeSymbol);
}

void ClActionFall::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionFallInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClActionShared::play(c, d->mAnimId, ClActionShared::blendOf(d->mFadeInTime), d->mSpeed, d->mLooping);
    ClActionShared::airSenses(c);
    // Saved before scaling, so exit can restore it. Each enter needs its exit: a second enter in a
    // row would save the scaled value as the character's own.
    d->mGravity = c->getGravity();
    c->setGravity(d->mGravity * d->mGravityMultiplier);
    // Entered at the top of a jump, the fall starts level.
    d->mVelocity = c->mCurVelocity;
    if (d->mVelocity.z > 0.0f)
    {
        d->mVelocity.z = 0.0f;
    }
    ClActionShared::ignoreRootBoneLift(c, true);
}

void ClActionFall::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionFallInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClVector3d ignored;
    // Looked up anew each tick, so a target that appears or vanishes during the fall switches the
    // horizontal motion at once.
    const ClVector3d v =
        ClActionShared::jumpTargetPoint(c, d->mNavTypeSymbol, ignored) ? trackTarget(pContext, dT) : d->mVelocity;
    // The vertical speed is worked out from the time in the state, not added up per frame. An
    // entry z of -2 and mGravity of 30 give -2 - 30 * 0.5 = -17 at time 0.5. The z of a tracked
    // velocity is dropped.
    c->mCurVelocity = ClVector3d(v.x, v.y, d->mVelocity.z - d->mGravity * pContext->mTimeInState);
    c->mCollideWithCliffs = false;
    c->mDieWhenCrossingCliffs = true;
}

ClVector3d ClActionFall::trackTarget(ClStateMachine* pContext, float)
{
    auto* d = ClActionShared::data<ClActionFallInstanceData>(pContext);
    if (!d)
    {
        return ClVector3d(0.0f, 0.0f, 0.0f);
    }
    return ClActionShared::trackJumpTarget(pContext->mpCharacterObj, d->mNavTypeSymbol);
}

void ClActionFall::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}

void ClActionFall::exit(ClStateMachine* pContext, int)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    // Only a matching record holds a saved gravity; the root bone setting below is undone either
    // way.
    if (auto* d = ClActionShared::data<ClActionFallInstanceData>(pContext))
    {
        c->setGravity(d->mGravity);
    }
    ClActionShared::ignoreRootBoneLift(c, false);
}
