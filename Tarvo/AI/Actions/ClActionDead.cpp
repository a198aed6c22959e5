/*
 * Settles a dead body on entry, either by starting a fade or by dropping pickups and leaving the
 * death call to a later tick. The state's record holds the choices and a latch, so the tick can
 * tell whether the death call has been made. Sideways motion is damped in the tick, while the
 * collision pass moves the body.
 */
#include "Tarvo/AI/Actions/ClActionDead.h"

#include "QzEngine/Game/Actor/ClActor.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionDeadInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    // Defaults go in before the reads, so a read that stores nothing still leaves a usable value.
    mbGravityOff = false;
    mFadeOutTime = 1.5f;
    mbFreezeAnimation = false;
    mInvisibleTime = 0.0f;
    mbNoFade = false;
    // Runtime state, not aux data; enter clears it again for each new death.
    mbDeathCalled = false;
    aux.boolean(mbGravityOff);
    aux.real(mFadeOutTime);
    aux.boolean(mbFreezeAnimation);
    aux.real(mInvisibleTime);
    aux.boolean(mbNoFade);
}

void ClActionDead::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionDeadInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    d->mbDeathCalled = false;
    if (d->mbNoFade)
    {
        c->createPickups();
    }
    else
    {
        c->fadeOut(d->mFadeOutTime, d->mInvisibleTime);
    }
    c->mOnGround = true;
    c->mCharacterSeparationEnabled = false;
    // No animation is started here, so a speed of 0 holds whatever pose the actor already has.
    if (d->mbFreezeAnimation && c->mpActor)
    {
        c->mpActor->setGlobalSpeed(0.0f);
    }
}

void ClActionDead::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionDeadInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    // With mFadeOutTime 1.5 and mInvisibleTime 2.0, death() comes on the first tick after 3.5. A
    // fading body never gets here, since its end is left to fadeOut.
    if (d->mbNoFade && !d->mbDeathCalled && pContext->mTimeInState > d->mFadeOutTime + d->mInvisibleTime)
    {
        d->mbDeathCalled = true;
        c->death();
    }
    ClActionUtils::dampenLateralMotion(c->mCurVelocity, dT);
}

void ClActionDead::tickCollision(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionDeadInstanceData>(pContext);
    // Turning gravity off skips the whole move, not just the downward pull.
    if (d && !d->mbGravityOff)
    {
        ClCharacterObj* c = pContext->mpCharacterObj;
        ClActionUtils::collideCharacter(c, c->mCurVelocity, dT);
    }
}
