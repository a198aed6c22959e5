/*
 * Plays one reaction animation with the speed and looping read from the aux data, then damps
 * motion and collides through the shared helpers.
 */
#include "Tarvo/AI/Actions/ClActionBlockReact.h"

#include "Tarvo/AI/Actions/ClActionShared.h"

void ClActionBlockReactInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    // These defaults stand when the data end early: the animation plays once at normal speed.
    mLooping = false;
    mSpeed = 1.0f;
    mDeactivateWeapon = -1;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.integer(mDeactivateWeapon);
}

void ClActionBlockReact::enter(ClStateMachine* pContext)
{
    if (const auto* d = ClActionShared::data<ClActionBlockReactInstanceData>(pContext))
    {
        // The blend of -1 is fixed here, as this state reads no fade time.
        ClActionShared::play(pContext->mpCharacterObj, d->mAnimId, -1, d->mSpeed, d->mLooping);
    }
}

void ClActionBlockReact::tick(ClStateMachine* pContext, float dT)
{
    ClActionShared::dampen(pContext, dT);
}

void ClActionBlockReact::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}
