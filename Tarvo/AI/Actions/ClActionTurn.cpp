/*
 * Plays an animation and turns the character at the record's constant rate, with no goal heading
 * to stop at: each collision pass moves it, damps its velocity and adds to its heading.
 */
#include "Tarvo/AI/Actions/ClActionTurn.h"

#include <cmath>

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionTurnInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = false;
    mSpeed = 1.0f;
    // Degrees a second: at 90, a pass with a dT of 1/30 turns 3 degrees, about 0.052 radians. The
    // default 0 holds the heading.
    mTurnRate = 0.0f;
    mFadeInTime = -1.0f;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mTurnRate);
    aux.real(mFadeInTime);
}

void ClActionTurn::enter(ClStateMachine* pContext)
{
    const auto* d = ClActionShared::data<ClActionTurnInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClActionShared::play(c, d->mAnimId, ClActionShared::blendOf(d->mFadeInTime), d->mSpeed, d->mLooping);
    // An earlier state, such as a hit reaction, may have left the lock set.
    c->mLocation.mbHeadingLocked = false;
}

void ClActionTurn::tickCollision(ClStateMachine* pContext, float dT)
{
    const auto* d = ClActionShared::data<ClActionTurnInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    // The move comes first, so it uses the velocity before this pass's damping.
    ClActionUtils::collideCharacter(c, c->mCurVelocity, dT);
    ClActionUtils::dampenLateralMotion(c->mCurVelocity, dT);
    // Not wrapped here: a positive rate turns left.
    c->setHeading(c->mLocation.getRotation().z + dT * d->mTurnRate * 0.017453292f);
}
