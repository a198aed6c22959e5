/*
 * Turns the character towards a navigation target and raises an input while the target is within
 * range. The tick finds the target, decides whether turning is allowed and compares the distance;
 * the collision pass moves the character with its current velocity. A latch in the record carries
 * the decision not to turn from tick to tick.
 */
#include "Tarvo/AI/Actions/ClActionFace.h"

#include <cmath>

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionFaceInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = false;
    mSpeed = 1.0f;
    mNavTypeSymbol = SYMBOL_NULL;
    mFadeInTime = -1.0f;
    mbSteer = false;
    mAngularOffset = 0.0f;
    // At 0 the range test can never pass, so INP_REACHED stays silent unless the data sets a
    // range.
    mReachedRange = 0.0f;
    mGotTooClose = false;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.navType(mNavTypeSymbol);
    aux.real(mFadeInTime);
    aux.boolean(mbSteer);
    aux.real(mAngularOffset);
    aux.real(mReachedRange);
}

namespace
{
ClAiConstantId sInpReached{ClAiConstants::eInputs, "INP_REACHED"};
// The wide gap between the two limits keeps the character from switching between turning and
// holding as the target moves near one of them.
constexpr float scTooClose = 1.0f;
constexpr float scFarAgain = 16.0f;
} // namespace

void ClActionFace::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionFaceInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClActionShared::play(pContext->mpCharacterObj, d->mAnimId, ClActionShared::blendOf(d->mFadeInTime), d->mSpeed,
                         d->mLooping);
    d->mGotTooClose = false;
}

void ClActionFace::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionFaceInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClVector3d target;
    // Without a target the tick ends, leaving heading, latch and input as they were.
    if (!ClAI::calcTargetPos(c, d->mNavTypeSymbol, target, nullptr, nullptr))
    {
        return;
    }
    const ClVector3d& at = c->mLocation.mPosition;
    const float toTarget = ClMathUtil::computeHeading(at, target);
    const float dx = target.x - at.x, dy = target.y - at.y;
    // Only the horizontal distance counts: a target straight overhead is at 0.
    const float distance = std::sqrt(dx * dx + dy * dy);
    // A target at 0.8 sets the latch, at 10 it stays set, and at 17 it clears. This close, a small
    // step of the target would swing the heading widely.
    if (distance < scTooClose)
    {
        d->mGotTooClose = true;
    }
    else if (distance > scFarAgain)
    {
        d->mGotTooClose = false;
    }
    if (!d->mGotTooClose)
    {
        // mAngularOffset is in degrees and headings are in radians, so 90 adds about 1.571.
        ClActionShared::approach(c, toTarget + d->mAngularOffset * 0.017453292f, dT, false);
    }
    // Tested apart from the latch, so the input is raised even while turning is held, and again on
    // each tick in range.
    if (distance < d->mReachedRange)
    {
        c->setInput(sInpReached.get());
    }
}

void ClActionFace::tickCollision(ClStateMachine* pContext, float dT)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    // Damping comes after the move, so it first shows in the next frame's move.
    ClActionUtils::collideCharacter(c, c->mCurVelocity, dT);
    ClActionUtils::dampenLateralMotion(c->mCurVelocity, dT);
}
