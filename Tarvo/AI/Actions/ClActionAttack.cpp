/*
 * Runs the attack state: enter starts the animation from the values initialize read, tick steers
 * the character and damps its sideways motion, tickCollision hands over to the shared collision
 * pass, and exit asks for the weapon trails to stop. tick returns at once when the state has no
 * attack data.
 */
#include "Tarvo/AI/Actions/ClActionAttack.h"

#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionAttackInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    // Defaults go in before the reads, so a value that short data leave out keeps its default.
    mLooping = false;
    mSpeed = 1.0f;
    mFadeInTime = -1.0f;
    mTurnRate = -1.0f;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mFadeInTime);
    aux.real(mTurnRate);
}

void ClActionAttack::enter(ClStateMachine* pContext)
{
    ClActionShared::playStopped<ClActionAttackInstanceData>(pContext);
}

void ClActionAttack::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionAttackInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    // Zero is kept as a rate of zero; a negative value falls back to the character's own rate. A
    // rate of 90 becomes about 1.57 radians per second.
    const float rate = (d->mTurnRate >= 0.0f ? d->mTurnRate : c->getTurnRate()) * ClActionUtils::scDegreesToRadians;
    if (ClActionShared::isMoving(c) && (c->isHumanControlled() || c->mpController))
    {
        const float goal = ClActionUtils::updateHeading(c, true, ClActionShared::controlHeading(c),
                                                        ClActionShared::cameraHeading(c));
        ClActionShared::turnTowards(c, goal, dT, rate);
    }
    // A locked target pulls the swing round after the stick has.
    ClActionShared::turnTowards(c, ClActionUtils::getTargetLockedHeading(c), dT, rate);
    ClActionUtils::dampenLateralMotion(c->mCurVelocity, dT);
}

void ClActionAttack::exit(ClStateMachine* pContext, int)
{
    if (ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr)
    {
        c->stopAllWeaponTrailsPending();
    }
}

void ClActionAttack::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}
