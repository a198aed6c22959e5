/*
 * Plays the record's animation on entry, then in each collision pass moves the character by the
 * velocity it already has and turns it to face that motion.
 */
#include "Tarvo/AI/Actions/ClActionSlide.h"

#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionSlideInstanceData::initialize(const ClStateData* pStateData)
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

void ClActionSlide::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionSlideInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClActionShared::play(pContext->mpCharacterObj, d->mAnimId, ClActionShared::blendOf(d->mFadeInTime), d->mSpeed,
                         d->mLooping);
}

void ClActionSlide::tickCollision(ClStateMachine* pContext, float dT)
{
    // Needs only the character, so the move and the turn go on even where the record is of another
    // type.
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    ClActionUtils::collideCharacter(c, c->mCurVelocity, dT);
    // Face the way of travel: a share pi x dT of the gap each frame.
    const float goal = ClActionUtils::calcHeading(-c->mCurVelocity.x, -c->mCurVelocity.y);
    // At 30 frames a second the share is 3.14 / 30, about 0.105: a gap of 1 radian shrinks by
    // 0.105 in one pass.
    ClActionShared::turnTowards(c, goal, dT, ClActionUtils::scPi);
}
