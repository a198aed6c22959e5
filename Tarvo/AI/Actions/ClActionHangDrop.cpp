/*
 * Lets a character fall from a ledge: enter stops it and starts the animation, tick pushes it
 * backward for as long as it is airborne, and tickCollision passes the motion to the shared
 * collision step.
 */
#include "Tarvo/AI/Actions/ClActionHangDrop.h"

#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionHangDropInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = false;
    mSpeed = 1.0f;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
}

void ClActionHangDrop::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionHangDropInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClActionShared::play(c, d->mAnimId, 0, d->mSpeed, d->mLooping);
    c->mPerceptions.clearCollisionFlags();
    c->mPerceptions.mEnableFlags = 8;
    c->mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
}

void ClActionHangDrop::tick(ClStateMachine* pContext, float dT)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    if (c->mAirborne)
    {
        // Backward, away from the wall.
        const ClVector3d back = ClActionShared::rotateByHeading(ClVector3d(0.0f, 8.0f, 0.0f), c->mLocation.getRotation().z);
        // Only x and y are replaced, so the vertical speed of the fall is kept. At heading 0,
        // where forward is -y, the push is 8 along +y.
        c->mCurVelocity.x = back.x;
        c->mCurVelocity.y = back.y;
    }
    // The push is written anew on each airborne tick, so the damping can build up only once
    // mAirborne is clear.
    ClActionUtils::dampenLateralMotion(c->mCurVelocity, dT);
}

void ClActionHangDrop::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}

void ClActionHangDrop::exit(ClStateMachine* pContext, int)
{
    if (ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr)
    {
        c->mPerceptions.mEnableFlags = 0;
    }
}
