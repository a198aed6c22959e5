/*
 * Throws a character to a stored landing point in a chosen time, solving for the launch velocity
 * that gravity bends onto that point. Entry consumes the target and fixes the launch; tick then
 * derives the velocity from the time in the state. tickCollision either moves the character with
 * collision or, if collisions are ignored, places it on the exact curve. Flag 0 is set once the
 * fall has begun.
 */
#include "Tarvo/AI/Actions/ClActionJumpTarget.h"

#include <cmath>

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionJump.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionJumpTargetInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mInitialVel = ClVector3d(0.0f, 0.0f, 0.0f);
    mInitialPos = ClVector3d(0.0f, 0.0f, 0.0f);
    mFinalPos = ClVector3d(0.0f, 0.0f, 0.0f);
    mGravity = gGravity;
    mTotalJumpTime = 0.0f;
    mLooping = false;
    mSpeed = 1.0f;
    mDesiredJumpTime = 0.0f;
    mIgnoreCollisions = false;
    mMaxVertVelocity = 0.0f;
    mMaxHorzVelocity = 0.0f;
    mFadeInTime = -1.0f;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mDesiredJumpTime);
    aux.boolean(mIgnoreCollisions);
    aux.real(mMaxVertVelocity);
    aux.real(mMaxHorzVelocity);
    aux.real(mFadeInTime);
}

namespace
{
ClAiConstantId sInpFalling{ClAiConstants::eInputs, "INP_FALLING"};
ClAiConstantId sInpActionDone{ClAiConstants::eInputs, "INP_ACTION_DONE"};
} // namespace

void ClActionJumpTarget::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionJumpTargetInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    clrAllFlags(pContext);
    ClActionShared::play(c, d->mAnimId, ClActionShared::blendOf(d->mFadeInTime), d->mSpeed, d->mLooping);
    computeTrajectory(pContext);
    c->mCurVelocity = d->mInitialVel;
    ClActionShared::takeOff(c);
}

void ClActionJumpTarget::computeTrajectory(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionJumpTargetInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    d->mGravity = gGravity;
    if (!c->mHasJumpTarget && !c->mHasJumpNavTarget)
    {
        // The landing point of the previous entry stays.
        d->mTotalJumpTime = 0.0f;
        // With a flight time of zero, the first tick already reports the action done.
        d->mInitialVel = ClVector3d(0.0f, 0.0f, 0.0f);
        return;
    }
    d->mTotalJumpTime = d->mDesiredJumpTime;
    // A jump target wins over a navigation target when both are set.
    d->mFinalPos = c->mHasJumpTarget ? c->mJumpTarget : c->mJumpNavTarget;
    d->mInitialPos = c->getPosition();
    const float t = d->mTotalJumpTime;
    if (t > 0.0f)
    {
        const ClVector3d delta = d->mFinalPos - d->mInitialPos;
        d->mInitialVel = ClVector3d(delta.x / t, delta.y / t, delta.z / t);
        // Gravity takes 0.5 * g * t * t off the height during the flight, so that much is added
        // back per second. Landing 10 higher after 1 s needs 10 + 32.2 = 42.2.
        float vz = delta.z / t + 0.5f * d->mGravity * t;
        // A limit of zero means no limit. When either limit cuts the speed, the flight time is not
        // lengthened, so the curve itself no longer ends at mFinalPos.
        if (d->mMaxVertVelocity > 0.0f && vz >= d->mMaxVertVelocity)
        {
            vz = d->mMaxVertVelocity;
        }
        d->mInitialVel.z = vz;
        const float h = std::sqrt(d->mInitialVel.x * d->mInitialVel.x + d->mInitialVel.y * d->mInitialVel.y);
        if (d->mMaxHorzVelocity > 0.0f && h > d->mMaxHorzVelocity)
        {
            // One factor for both axes keeps the direction: (30, 40) limited to 25 is halved to
            // (15, 20).
            const float scale = d->mMaxHorzVelocity / h;
            d->mInitialVel.x *= scale;
            d->mInitialVel.y *= scale;
        }
    }
    else
    {
        d->mInitialVel = ClVector3d(0.0f, 0.0f, 0.0f);
    }
    // Both targets are used up here, even if only one was read, so a later entry without a new
    // target takes the early return above.
    c->mHasJumpTarget = false;
    c->mHasJumpNavTarget = false;
}

void ClActionJumpTarget::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionJumpTargetInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    const float t = pContext->mTimeInState;
    c->mCurVelocity = ClVector3d(d->mInitialVel.x, d->mInitialVel.y, d->mInitialVel.z - d->mGravity * t);
    // The flag makes the falling input a single event at the peak, and also ends the turning
    // below.
    if (!isFlagSet(pContext, 0) && c->mCurVelocity.z < 0.0f)
    {
        setFlag(pContext, 0);
        c->setInput(sInpFalling.get());
    }
    // Depends on time alone: the input is raised when the planned flight is over, whether or not
    // the character has landed.
    if (t >= d->mTotalJumpTime)
    {
        c->setInput(sInpActionDone.get());
    }
    if (!isFlagSet(pContext, 0))
    {
        // Turned toward the landing point while rising.
        ClActionShared::turnTowards(c, ClMathUtil::computeHeading(c->getPosition(), d->mFinalPos), dT,
                                    c->getTurnRate() * ClActionUtils::scDegreesToRadians);
    }
}

void ClActionJumpTarget::tickCollision(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionJumpTargetInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    if (!d->mIgnoreCollisions)
    {
        ClActionUtils::collideCharacter(c, c->mCurVelocity, dT);
        return;
    }
    // The exact parabola, untested against anything.
    const float t = pContext->mTimeInState;
    // Computed from the start point each time, so no error builds up. A launch at 32.2 is 16.1 -
    // 8.05 = 8.05 above the start after 0.5 s.
    ClVector3d p = d->mInitialPos + d->mInitialVel * t + ClVector3d(0.0f, 0.0f, -0.5f * d->mGravity * t * t);
    // The last step goes to the landing point itself, which also closes any gap left by the speed
    // limits or by a tick that ran past the end.
    if (t >= d->mTotalJumpTime)
    {
        p = d->mFinalPos;
        c->mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    }
    c->setPosition(p);
}

void ClActionJumpTarget::exit(ClStateMachine* pContext, int)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    c->mPerceptions.mEnableFlags = 0;
    if (auto* d = ClActionShared::data<ClActionJumpTargetInstanceData>(pContext))
    {
        // Leaving the state early still puts the character on the landing point, so it cannot be
        // left partway along a curve that ignores obstacles.
        if (d->mIgnoreCollisions)
        {
            c->setPosition(d->mFinalPos);
        }
    }
}
