/*
 * Runs the ground phase before a jump: on entry it starts the animation and switches collision
 * perception on, during the state it damps the motion and resolves collisions, and on exit it
 * switches perception off.
 */
#include "Tarvo/AI/Actions/ClActionJumpWindup.h"

#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionJumpWindupInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = false;
    mSpeed = 1.0f;
    mFadeInTime = -1.0f;
    mbHeadingLocked = false;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mFadeInTime);
    aux.boolean(mbHeadingLocked);
}

void ClActionJumpWindup::enter(ClStateMachine* pContext)
{
    if (!ClActionShared::playHeadingLocked<ClActionJumpWindupInstanceData>(pContext))
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    // Flags raised before this state are cleared before perception is enabled, so those found set
    // afterwards belong to the wind-up.
    c->mPerceptions.clearCollisionFlags();
    c->mPerceptions.mEnableFlags = 1;
}

void ClActionJumpWindup::tick(ClStateMachine* pContext, float dT)
{
    ClActionShared::dampen(pContext, dT);
}

void ClActionJumpWindup::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}

void ClActionJumpWindup::exit(ClStateMachine* pContext, int)
{
    if (ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr)
    {
        c->mPerceptions.mEnableFlags = 0;
    }
}
