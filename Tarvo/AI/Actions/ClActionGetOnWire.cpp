/*
 * Aligns a character with a horizontal wire while its mounting animation plays. Each tick turns
 * the heading first; once that is within a degree, the animation's predicted end is compared with
 * the clamped point on the wire, and the difference is spread over the time left. The turning goes
 * on in every state, and exit answers the mountClimb in enter with dismountClimb.
 */
#include "Tarvo/AI/Actions/ClActionGetOnWire.h"

#include <cmath>

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClLadderObj.h"

void ClActionGetOnWireInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mState = GET_ON_ADJUST_HEADING;
    mPositionAdjustTimer = 0.0f;
    mCharVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    aux.integer(mAnimId);
}

namespace
{
constexpr float scWireTurnRate = 62.831852f; // 20 pi radians a second
} // namespace

void ClActionGetOnWire::enter(ClStateMachine* pContext)
{
    if (auto* d = ClActionShared::data<ClActionGetOnWireInstanceData>(pContext))
    {
        ClActionShared::mountClimb(pContext->mpCharacterObj, d->mAnimId, false);
        d->mState = ClActionGetOnWireInstanceData::GET_ON_ADJUST_HEADING;
    }
}

void ClActionGetOnWire::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionGetOnWireInstanceData>(pContext);
    ClCharacterObj* c = d ? pContext->mpCharacterObj : nullptr;
    const ClLadderObj* wire = c ? c->mpHorizontalWireObj : nullptr;
    if (!wire)
    {
        return;
    }
    bool backward = false;
    const float w = ClActionShared::wireHeading(*wire, c->mLocation.getRotation().z, backward);
    c->mLocation.mbHeadingLocked = false;
    float left = w - c->mLocation.getRotation().z;
    ClActionUtils::clampHeading(left);
    // Within one tick's reach the heading is set outright instead of stepped. At a dT of 1/60 s
    // the reach is about 1.05 radians, or 60 degrees, so a smaller error is gone in one tick.
    if (std::fabs(left) <= dT * scWireTurnRate)
    {
        c->setHeading(w);
    }
    else
    {
        ClActionShared::turnTowards(c, w, dT, scWireTurnRate);
    }

    switch (d->mState)
    {
    case ClActionGetOnWireInstanceData::GET_ON_ADJUST_HEADING:
    {
        // Taken again because the turn above has changed the heading. The limit is one degree in
        // radians.
        left = w - c->mLocation.getRotation().z;
        ClActionUtils::clampHeading(left);
        if (std::fabs(left) < 0.017453292f)
        {
            int t0 = 0;
            int tEnd = 0;
            // Where the animation alone would leave the character. t0 and tEnd are filled in by
            // the same call, in milliseconds.
            const ClVector3d end = c->getPosition() + ClActionShared::remainingRootMotion(c, d->mAnimId, t0, tEnd);
            // A character without an enemy record gets no height offset.
            const float offset = c->mpEnemyRecord ? c->mpEnemyRecord->mWireScrambleHeightOffset : 0.0f;
            const ClVector3d onWire = wire->clampToWire(offset, end, nullptr);
            d->mPositionAdjustTimer = static_cast<float>(tEnd - t0) / 1000.0f;
            // The test also protects the division by the timer.
            if (d->mPositionAdjustTimer > 0.0f)
            {
                d->mCharVelocity = (onWire - end) * (1.0f / d->mPositionAdjustTimer);
                d->mState = ClActionGetOnWireInstanceData::GET_ON_ADJUST_POSITION;
            }
            else
            {
                // Aligned as the mount ends: onto the wire at once.
                d->mCharVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
                c->setPosition(onWire);
                d->mState = ClActionGetOnWireInstanceData::GET_ON_FINISH;
            }
        }
        break;
    }
    case ClActionGetOnWireInstanceData::GET_ON_ADJUST_POSITION:
        // Counted down before the move: 0.10 s left and a dT of 0.04 leave 0.06, and the character
        // gets 0.04 s of the correction.
        d->mPositionAdjustTimer -= dT;
        if (d->mPositionAdjustTimer < 0.0f)
        {
            d->mState = ClActionGetOnWireInstanceData::GET_ON_FINISH;
        }
        else
        {
            c->setPosition(c->getPosition() + d->mCharVelocity * dT);
        }
        break;
    case ClActionGetOnWireInstanceData::GET_ON_FINISH:
        break;
    }
}

void ClActionGetOnWire::tickCollision(ClStateMachine* pContext, float)
{
    ClActionShared::portalsOnly(pContext);
}

void ClActionGetOnWire::exit(ClStateMachine* pContext, int)
{
    ClActionShared::dismountClimb(pContext);
}
