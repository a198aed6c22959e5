/*
 * Starts a hit animation with the heading lock and stun time the record asks for, then damps the
 * character's lateral velocity each tick and moves it in each collision pass.
 */
#include "Tarvo/AI/Actions/ClActionTakeHit.h"

#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionTakeHitInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = false;
    mSpeed = 1.0f;
    mbHeadingLocked = false;
    mDeactivateWeapon = -1;
    mStunTimerValue = -1.0f;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.boolean(mbHeadingLocked);
    aux.integer(mDeactivateWeapon);
    aux.real(mStunTimerValue);
}

void ClActionTakeHit::enter(ClStateMachine* pContext)
{
    const auto* d = ClActionShared::data<ClActionTakeHitInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    // This record has no fade-in time, so -1 picks the animation's own blend.
    ClActionShared::play(c, d->mAnimId, -1, d->mSpeed, d->mLooping);
    // The lock stays after the state, until another action or trigger clears it.
    if (d->mbHeadingLocked)
    {
        c->mLocation.mbHeadingLocked = true;
    }
    // Zero counts as a value: 0.0 resets a running timer, 1.5 sets it to 1.5, and the default -1.0
    // leaves it running.
    if (d->mStunTimerValue >= 0.0f)
    {
        c->mStunTimer = d->mStunTimerValue;
    }
}

void ClActionTakeHit::tick(ClStateMachine* pContext, float dT)
{
    ClActionShared::dampen(pContext, dT);
}

void ClActionTakeHit::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}
