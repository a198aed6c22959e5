/*
 * Holds a ready stance in which moving the stick asks for an evade instead of turning the
 * character. Each tick adds the directional velocity, picks the idle or ready animation, raises
 * the evade inputs while the stick is moved, then adds the force of physics regions and damps the
 * result. The collision pass applies that velocity.
 */
#include "Tarvo/AI/Actions/ClActionUserLocoProne.h"

#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionUserLocoProneInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mIdleAnimId = -1;
    mReadyEvadeAnimId = -1;
    aux.integer(mIdleAnimId);
    aux.integer(mReadyEvadeAnimId);
}

void ClActionUserLocoProne::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionUserLocoProneInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    d->mFlags = 0;
    d->mAnimId = d->mIdleAnimId;
    ClActionShared::play(pContext->mpCharacterObj, d->mAnimId, 0, 1.0f, true);
}

void ClActionUserLocoProne::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionUserLocoProneInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    const int before = d->mAnimId;
    c->mCurVelocity += ClActionUtils::getDirectionalVelocity(c);
    if (ClActionShared::isMoving(c))
    {
        d->mAnimId = d->mReadyEvadeAnimId;
        // The scale turns radians into degrees to match the limits: 20 gives front, 170 back, -90
        // left and 90 right. Raised on every tick the stick is moved, not just the first.
        ClActionShared::raiseEvade(c, 57.29578f, 45.0f, 135.0f);
    }
    else
    {
        d->mAnimId = d->mIdleAnimId;
    }
    if (d->mAnimId != before)
    {
        // Cycle type 1 carries the phase across, so idle and ready swap without starting over.
        ClActionShared::play(c, d->mAnimId, -1, 1.0f, true, 1);
    }
    // A local copy, so the call cannot move the character through it.
    ClVector3d position = c->mLocation.mPosition;
    ClVector3d force(0.0f, 0.0f, 0.0f);
    ClActionUtils::doPhysicsRegions(c, position, force, dT);
    c->mCurVelocity += force;
    ClActionUtils::dampenLateralMotion(c->mCurVelocity, dT);
}

void ClActionUserLocoProne::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}
