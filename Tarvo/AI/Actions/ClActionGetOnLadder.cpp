/*
 * Puts a character on a ladder: tick keeps turning it to the ladder's heading, while the state in
 * the instance data decides when its position is corrected too. Once the heading is close enough,
 * the rest of the animation is measured and its landing error becomes a velocity, which later
 * ticks add until the timer runs out. The mountClimb in enter is matched by dismountClimb in exit.
 */
#include "Tarvo/AI/Actions/ClActionGetOnLadder.h"

#include <cfloat>
#include <cmath>

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClLadderObj.h"

void ClActionGetOnLadderInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    // Defaults go in before the aux reads. With mMaxPositionLerpTime at FLT_MAX, the std::min in
    // tick yields the animation's own remaining time.
    mReverse = false;
    mMaxPositionLerpTime = FLT_MAX;
    mState = GET_ON_ADJUST_HEADING;
    mPositionAdjustTimer = 0.0f;
    mCharVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    aux.integer(mAnimId);
    aux.boolean(mReverse);
    aux.real(mMaxPositionLerpTime);
}

void ClActionGetOnLadder::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionGetOnLadderInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClActionShared::mountClimb(pContext->mpCharacterObj, d->mAnimId, false);
    d->mState = ClActionGetOnLadderInstanceData::GET_ON_ADJUST_HEADING;
}

void ClActionGetOnLadder::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionGetOnLadderInstanceData>(pContext);
    ClCharacterObj* c = d ? pContext->mpCharacterObj : nullptr;
    const ClLadderObj* ladder = c ? c->getLadderObj() : nullptr;
    if (!ladder)
    {
        // Nothing to climb: hold still.
        return;
    }
    float goal = ClActionShared::ladderHeading(*ladder);
    if (d->mReverse)
    {
        goal += ClActionUtils::scPi;
    }
    c->mLocation.mbHeadingLocked = false;
    ClActionShared::turnTowards(c, goal, dT, c->getTurnRate() * ClActionUtils::scDegreesToRadians);

    switch (d->mState)
    {
    case ClActionGetOnLadderInstanceData::GET_ON_ADJUST_HEADING:
    {
        // Measured after the turn, so the tick that completes it also sets up the correction. The
        // limit is 0.1 degree in radians.
        float left = goal - c->mLocation.getRotation().z;
        ClActionUtils::clampHeading(left);
        if (std::fabs(left) < 0.001745329f)
        {
            int t0 = 0;
            int tEnd = 0;
            const ClVector3d end = c->getPosition() + ClActionShared::remainingRootMotion(c, d->mAnimId, t0, tEnd);
            const ClVector3d onLadder =
                ladder->clampToLadder(ClActionShared::movementRadius(c), end, 0.0f, 0.0f, nullptr);
            // The times are in milliseconds. From 200 to 1000 leaves 0.8 s, so a landing error of
            // 0.4 units is worked off at 0.5 units a second; a cap of 0.5 s would raise that to
            // 0.8.
            d->mPositionAdjustTimer = std::min(static_cast<float>(tEnd - t0) / 1000.0f, d->mMaxPositionLerpTime);
            // A get-on already at its end has nothing to spread the correction over.
            d->mCharVelocity = d->mPositionAdjustTimer > 0.0f ? (onLadder - end) * (1.0f / d->mPositionAdjustTimer)
                                                              : ClVector3d(0.0f, 0.0f, 0.0f);
            d->mState = ClActionGetOnLadderInstanceData::GET_ON_ADJUST_POSITION;
        }
        break;
    }
    case ClActionGetOnLadderInstanceData::GET_ON_ADJUST_POSITION:
        if (d->mPositionAdjustTimer > 0.0f)
        {
            // Taking the smaller time keeps the last step from overshooting: with 0.01 s left and
            // a dT of 0.03, just 0.01 s of correction is added.
            c->setPosition(c->getPosition() + d->mCharVelocity * std::min(dT, d->mPositionAdjustTimer));
        }
        d->mPositionAdjustTimer -= dT;
        if (d->mPositionAdjustTimer <= 0.0f)
        {
            d->mState = ClActionGetOnLadderInstanceData::GET_ON_FINSH;
        }
        break;
    case ClActionGetOnLadderInstanceData::GET_ON_FINSH:
        break;
    }
}

void ClActionGetOnLadder::tickCollision(ClStateMachine* pContext, float)
{
    ClActionShared::portalsOnly(pContext);
}

void ClActionGetOnLadder::exit(ClStateMachine* pContext, int)
{
    ClActionShared::dismountClimb(pContext);
}
