/*
 * Flies a character through a jump whose height depends on a fixed launch speed and gravity. On
 * entry a launch velocity is computed, and tick then picks the horizontal velocity from the stick,
 * a target point or the facing, while the vertical part follows from the time in the state. The
 * first falling tick switches to the descent animation and reports the action done, so that input
 * marks the peak and not the landing. Entry and exit must stay paired, since exit undoes the root
 * bone setting.
 */
#include "Tarvo/AI/Actions/ClActionJump.h"

#include <cmath>
#include <cstdint>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionJumpInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mInitialVel = ClVector3d(0.0f, 0.0f, 0.0f);
    mGravity = gGravity;
    mbDescending = false;
    mAscentAnimId = -1;
    mDescentAnimId = -1;
    mVerticalVelocity = 0.0f;
    mHorizontalVelocity = 0.0f;
    mNavTypeSymbol = SYMBOL_NULL;
    aux.integer(mAscentAnimId);
    aux.integer(mDescentAnimId);
    aux.real(mVerticalVelocity);
    aux.real(mHorizontalVelocity);
    aux.navType(mNavTypeSymbol);
}

namespace
{
ClAiConstantId sInpMoving{ClAiConstants::eInputs, "INP_MOVING"};
ClAiConstantId sInpRun{ClAiConstants::eInputs, "INP_RUN"};
ClAiConstantId sInpTurning{ClAiConstants::eInputs, "INP_TURNING"};
ClAiConstantId sInpLooped{ClAiConstants::eInputs, "INP_LOOPED"};
ClAiConstantId sInpDescend{ClAiConstants::eInputs, "INP_DESCEND"};
ClAiConstantId sInpActionDone{ClAiConstants::eInputs, "INP_ACTION_DONE"};
} // namespace

void ClActionJump::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionJumpInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    clrAllFlags(pContext);
    d->mAnimId = d->mAscentAnimId;
    ClActionShared::play(c, d->mAscentAnimId, -1, 1.0f, false);
    // Must come before the velocity is copied, as it fills mInitialVel.
    computeTrajectory(pContext);
    c->mCurVelocity = d->mInitialVel;
    ClActionShared::takeOff(c);
    ClActionShared::ignoreRootBoneLift(c, true);
    d->mbDescending = false;
}

void ClActionJump::computeTrajectory(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionJumpInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    const float vv = d->mVerticalVelocity;
    d->mGravity = gGravity;
    const ClVector3d& v = c->mPrevWorldVelocity;
    const float s = std::sqrt(v.x * v.x + v.y * v.y);
    // Keeps the direction of the earlier motion but sets its horizontal speed: (3, 4) with a speed
    // of 20 becomes (12, 16). Standing still would divide by zero, so the facing is used instead.
    // The scaled z does not matter, as it is replaced at the end.
    d->mInitialVel = s > 0.0f ? v * (d->mHorizontalVelocity / s) : c->getFacing() * d->mHorizontalVelocity;

    ClVector3d target(0.0f, 0.0f, 0.0f);
    bool valid = false;
    if (!c->isHumanControlled())
    {
        const ClObjectiveObj* objective = c->mpAI ? c->mpAI->mpObjective : nullptr;
        if (objective && objective->mType == ClObjectiveObj::OBJECTIVE_JUMP)
        {
            target = objective->mLocation.mPosition;
            valid = true;
        }
        // The negative names keep the objective's point.
        if (static_cast<int32_t>(d->mNavTypeSymbol) >= 0)
        {
            // The result overwrites valid, so a failed lookup also discards a point taken from the
            // objective.
            valid = ClAI::calcTargetPos(c, d->mNavTypeSymbol, target, nullptr, nullptr);
        }
    }
    if (valid)
    {
        // Cleared first, so a target above the peak of the jump leaves a straight vertical leap.
        d->mInitialVel = ClVector3d(0.0f, 0.0f, 0.0f);
        const ClVector3d delta = target - c->getPosition();
        c->setHeading(ClMathUtil::computeHeading(c->getPosition(), target));
        // Solves delta.z = vv * t - gGravity * t * t / 2 for t. With vv = 32.2 and a target at the
        // same height, the root is 32.2 and t is 1 s, so a target 10 away needs a horizontal speed
        // of 10.
        const float disc = vv * vv - 2.0f * gGravity * delta.z;
        if (disc > 0.0f)
        {
            // When the falling part of the flight reaches the target's height.
            const float t = (vv + std::sqrt(disc)) / gGravity;
            if (t > 0.0f)
            {
                d->mInitialVel = ClVector3d(delta.x / t, delta.y / t, 0.0f);
            }
        }
    }
    // Set last so that every path above launches at the same vertical speed.
    d->mInitialVel.z = vv;
}

void ClActionJump::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionJumpInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClVector3d v;
    ClVector3d ignored;
    if (c->isHumanControlled())
    {
        v = computeVelocity(pContext, dT);
    }
    else if (ClActionShared::jumpTargetPoint(c, d->mNavTypeSymbol, ignored))
    {
        v = trackTarget(pContext, dT);
    }
    else
    {
        v = c->getFacing() * d->mHorizontalVelocity;
    }
    // Worked out from the elapsed time instead of summed per tick, so frame length adds no drift.
    // It also replaces the z of the steering result. A launch at 32.2 reaches zero after 0.5 s.
    v.z = d->mInitialVel.z - d->mGravity * pContext->mTimeInState;
    if (v.z < 0.0f)
    {
        // The descent animation must start once only, or each falling tick would restart it.
        if (!d->mbDescending)
        {
            d->mAnimId = d->mDescentAnimId;
            ClActionShared::play(c, d->mDescentAnimId, -1, 1.0f, false);
            c->clearInput(sInpLooped.get());
        }
        c->setInput(sInpDescend.get());
        d->mbDescending = true;
    }
    c->mCurVelocity = v;
    if (!isFlagSet(pContext, 0) && c->mCurVelocity.z < 0.0f)
    {
        setFlag(pContext, 0);
        c->setInput(sInpActionDone.get());
    }
    // Adding the launch velocity makes the heading lag behind the air steering, halfway between
    // the two when their lengths are equal.
    c->setHeading(ClMathUtil::computeHeading(ClVector3d(0.0f, 0.0f, 0.0f), v + d->mInitialVel));
    c->mCollideWithCliffs = false;
    c->mDieWhenCrossingCliffs = false;
}

ClVector3d ClActionJump::computeVelocity(ClStateMachine* pContext, float deltaSec)
{
    auto* d = ClActionShared::data<ClActionJumpInstanceData>(pContext);
    if (!d)
    {
        return ClVector3d(0.0f, 0.0f, 0.0f);
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    float m = 0.0f;
    if (c->isInputSet(sInpMoving.get()))
    {
        m = c->isInputSet(sInpRun.get()) ? 1.0f : 0.5f;
    }
    else if (c->isInputSet(sInpTurning.get()))
    {
        m = 0.2f;
    }
    const float h =
        ClActionUtils::updateHeading(c, m > 0.1f, ClActionShared::controlHeading(c), ClActionShared::cameraHeading(c));
    // Heading 0 points along -y, hence the negated cosine.
    ClVector3d input(m * std::sin(h), -m * std::cos(h), 0.0f);
    const ClVector3d f = c->getFacing();
    const float p = f.x * input.x + f.y * input.y;
    // Removes the part of the input along the facing. Facing (0, -1), an input of (0.6, -0.8) has
    // p = 0.8 and leaves (0.6, 0); a backward input has a negative p and is kept whole, which
    // brakes the jump.
    if (p > 0.0f)
    {
        input = input - f * p;
    }
    const ClVector3d goal = input * d->mHorizontalVelocity + d->mInitialVel;
    // The blend toward the goal is 3.75 per second: 0.125 for a tick of 1/30 s. Above about 0.27 s
    // it would pass 1 and overshoot the goal, so it is capped.
    float a = 30.0f * (0.125f * deltaSec);
    if (a > 1.0f)
    {
        a = 1.0f;
    }
    return goal * a + c->mCurVelocity * (1.0f - a);
}

ClVector3d ClActionJump::trackTarget(ClStateMachine* pContext, float)
{
    auto* d = ClActionShared::data<ClActionJumpInstanceData>(pContext);
    if (!d)
    {
        return ClVector3d(0.0f, 0.0f, 0.0f);
    }
    return ClActionShared::trackJumpTarget(pContext->mpCharacterObj, d->mNavTypeSymbol);
}

void ClActionJump::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}

void ClActionJump::exit(ClStateMachine* pContext, int)
{
    if (ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr)
    {
        c->mPerceptions.mEnableFlags = 0;
        ClActionShared::ignoreRootBoneLift(c, false);
    }
}
