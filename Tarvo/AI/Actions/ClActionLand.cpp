/*
 * Starts the landing animation on entry through playStopped and afterwards only resolves
 * collisions; it has no tick or exit step of its own.
 */
#include "Tarvo/AI/Actions/ClActionLand.h"

#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionLandInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    // The defaults come first, or they would overwrite what is read.
    mLooping = false;
    mSpeed = 1.0f;
    mFadeInTime = -1.0f;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mFadeInTime);
}

void ClActionLand::enter(ClStateMachine* pContext)
{
    ClActionShared::playStopped<ClActionLandInstanceData>(pContext);
}

void ClActionLand::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}
