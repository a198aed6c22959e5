/*
 * Plays an attack in the air and, while it runs, publishes the attack record on the character. The
 * state data names a base attack; enter swaps in the character's upgrade of it if there is one,
 * tick steers the swing, and exit withdraws the record and stops the weapon trails.
 */
#include "Tarvo/AI/Actions/ClActionJumpAttack.h"

#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionJumpAttackInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = false;
    mSpeed = 1.0f;
    mpBaseAttackRecord = nullptr;
    mpAttackRecord = nullptr;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    int attack = 0;
    if (aux.integer(attack))
    {
        // Negative ids become 0, as the cast would otherwise turn -1 into a huge unsigned id. If
        // no id is read, the base record stays null.
        mpBaseAttackRecord = ClAttackDB::instance().getRecord(static_cast<unsigned int>(attack < 1 ? 0 : attack));
    }
}

void ClActionJumpAttack::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionJumpAttackInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    d->mpAttackRecord = nullptr;
    if (d->mpBaseAttackRecord)
    {
        // Looked up on each entry, so an upgrade gained between two swings takes effect on the
        // next one. Without an upgrade the base record is used.
        d->mpAttackRecord = c->getAttackUpgrade(d->mpBaseAttackRecord->mID);
        if (!d->mpAttackRecord)
        {
            d->mpAttackRecord = d->mpBaseAttackRecord;
        }
    }
    else
    {
        // A state naming no attack still plays; it just strikes nothing.
        ClDevConsole::printf("{yWARNING:} ActionJumpAttack: the state names no attack record\n");
    }
    ClActionShared::play(c, d->mAnimId, -1, d->mSpeed, d->mLooping);
    if (d->mpAttackRecord && d->mpAttackRecord->mLockHeading != 0)
    {
        c->mLocation.mbHeadingLocked = true;
    }
    c->mpAttackRecord = d->mpAttackRecord;
}

void ClActionJumpAttack::tick(ClStateMachine* pContext, float dT)
{
    if (ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr)
    {
        // The turn rate is stored in degrees, while the steering takes radians.
        ClActionShared::steerSwing(c, dT, c->getTurnRate() * ClActionUtils::scDegreesToRadians);
    }
}

void ClActionJumpAttack::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}

void ClActionJumpAttack::exit(ClStateMachine* pContext, int)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    c->stopAllWeaponTrailsPending();
    c->mpAttackRecord = nullptr;
    if (auto* d = ClActionShared::data<ClActionJumpAttackInstanceData>(pContext))
    {
        // The base record is kept, because the next entry starts from it again.
        d->mpAttackRecord = nullptr;
    }
}
