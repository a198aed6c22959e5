/*
 * Plays one animation while each tick turns the character to the stick's heading relative to the
 * camera and damps its velocity; the collision pass then does the frame's move.
 */
#include "Tarvo/AI/Actions/ClActionUserFace.h"

#include <cmath>

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionUserFaceInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = false;
    mInstant = false;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.boolean(mInstant);
}

void ClActionUserFace::enter(ClStateMachine* pContext)
{
    const auto* d = ClActionShared::data<ClActionUserFaceInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    // Blend and speed are fixed here because the record carries neither.
    ClActionShared::play(pContext->mpCharacterObj, d->mAnimId, -1, 1.0f, d->mLooping);
}

void ClActionUserFace::tick(ClStateMachine* pContext, float dT)
{
    const auto* d = ClActionShared::data<ClActionUserFaceInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    // The goal flag is true even with the stick at rest, so the character is turned on every tick;
    // mInstant swaps the gradual turn for a snap.
    ClActionShared::faceUser(c, true, ClActionShared::controlHeading(c), dT, d->mInstant);
}

void ClActionUserFace::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}
