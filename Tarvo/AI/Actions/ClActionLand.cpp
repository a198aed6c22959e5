#include "Tarvo/AI/Actions/ClActionLand.h"

#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionLandInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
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
    auto* d = ClActionShared::data<ClActionLandInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClActionShared::play(c, d->mAnimId, ClActionShared::blendOf(d->mFadeInTime), d->mSpeed, d->mLooping);
    c->mCurVelocity.x = 0.0f;
    c->mCurVelocity.y = 0.0f;
}

void ClActionLand::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}
