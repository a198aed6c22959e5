/*
 * Raises a hanging character to the ledge's height and then moves it forward onto the top, by
 * stepping its position toward a goal instead of giving it a velocity. Flag 0 marks the rise and
 * flag 1 the step forward: enter starts the first, and tick switches to the second when the goal
 * is nearly reached.
 */
#include "Tarvo/AI/Actions/ClActionHangClimb.h"

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
float sPosChangeRate = 0.2f;
} // namespace

void ClActionHangClimbInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mGoalPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    aux.integer(mAnimId);
}

float ClActionHangClimb::getPosChangeRate()
{
    return sPosChangeRate;
}

void ClActionHangClimb::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionHangClimbInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClActionShared::play(c, d->mAnimId, -1, 1.0f, false);
    clrAllFlags(pContext);
    setFlag(pContext, 0);
    // Up by the hang depth: the ledge's height.
    d->mGoalPosition = c->getPosition() + ClVector3d(0.0f, 0.0f, 7.3f);
    c->mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    c->mPerceptions.mEnableFlags = 0;
    sPosChangeRate = 0.2f;
    c->mOnGround = false;
    c->mbOnLedge = true;
    c->mAirborne = false;
}

void ClActionHangClimb::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionHangClimbInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    const ClVector3d p = ClMathUtil::interpolateTowards(c->getPosition(), d->mGoalPosition, sPosChangeRate, dT);
    c->setPosition(p);
    // Flag 0 lets this switch happen only once per climb; without it the goal would jump forward
    // again whenever the character came within 0.25 of it.
    if ((p - d->mGoalPosition).magnitude3d() < 0.25f && isFlagSet(pContext, 0))
    {
        clrFlag(pContext, 0);
        // The next goal starts from the position just set, not from the old goal, so a last gap of
        // up to 0.25 is carried over.
        setFlag(pContext, 1);
        // Forward onto the top.
        d->mGoalPosition = c->getPosition() +
                           ClActionShared::rotateByHeading(ClVector3d(0.0f, -2.55f, 0.0f), c->mLocation.getRotation().z);
        sPosChangeRate = 1.0f;
    }
}

void ClActionHangClimb::exit(ClStateMachine* pContext, int)
{
    if (ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr)
    {
        c->mbOnLedge = false;
    }
}
