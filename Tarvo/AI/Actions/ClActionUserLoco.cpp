/*
 * Drives a player-style character through idle, walk and run. On entry and each tick the moving
 * and run inputs select the walking or running flag and the animation, which is replayed only when
 * it changes. The tick also turns the character, adds its directional velocity and damps the sum;
 * the collision pass then looks for traversals and moves it. Leaving clears the flags that the
 * state set.
 */
#include "Tarvo/AI/Actions/ClActionUserLoco.h"

#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionUserLocoInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    // All nine are cleared up front because a failed first read returns early and would leave the
    // rest unset.
    for (int* id : {&mIdleAnimId, &mWalkAnimId, &mRunAnimId, &mIdleToWalkAnimId, &mIdleToRunAnimId, &mWalkToIdleAnimId,
                    &mRunToIdleAnimId, &mWalk180AnimId, &mRun180AnimId})
    {
        *id = -1;
    }
    if (!aux.integer(mIdleAnimId))
    {
        return;
    }
    mAnimId = mIdleAnimId;
    aux.integer(mWalkAnimId);
    aux.integer(mRunAnimId);
    aux.integer(mIdleToWalkAnimId);
    aux.integer(mIdleToRunAnimId);
    aux.integer(mWalkToIdleAnimId);
    aux.integer(mRunToIdleAnimId);
    aux.integer(mWalk180AnimId);
    aux.integer(mRun180AnimId);
}

namespace
{
ClAiConstantId sInpRun{ClAiConstants::eInputs, "INP_RUN"};
ClAiConstantId sActionFall{ClAiConstants::eActionTypes, "ACTION_FALL"};

bool isCycle(const ClActionUserLocoInstanceData& d, int anim)
{
    return anim == d.mWalkAnimId || anim == d.mRunAnimId;
}
} // namespace

// Both flags are cleared before one is chosen, so they are never both set here. The run input
// counts only while the character is moving. Without a record it returns -1 and leaves the flags
// alone.
int ClActionUserLoco::updateMotionFlags(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionUserLocoInstanceData>(pContext);
    if (!d)
    {
        return -1;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    c->mbWalking = false;
    c->mbRunning = false;
    if (!ClActionShared::isMoving(c))
    {
        return d->mIdleAnimId;
    }
    if (c->isInputSet(sInpRun.get()))
    {
        c->mbRunning = true;
        return d->mRunAnimId;
    }
    c->mbWalking = true;
    return d->mWalkAnimId;
}

void ClActionUserLoco::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionUserLocoInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    d->mFlags = 0;
    d->mAnimId = updateMotionFlags(pContext);
    // Entered while moving, the cycle keeps the phase of what played before.
    ClActionShared::play(c, d->mAnimId, -1, 1.0f, true, isCycle(*d, d->mAnimId) ? 1 : 0);
    // Cleared here and again in exit, so flags raised during the state do not outlast it.
    c->mPerceptions.mEnableFlags = 0;
}

void ClActionUserLoco::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionUserLocoInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    const int anim = updateMotionFlags(pContext);
    // Playing on every tick would keep restarting the animation. With a change from walk to run, a
    // walk 40% through continues 40% into the run; idle to walk starts at 0.
    if (anim != d->mAnimId)
    {
        // Only between walk and run does the cycle keep its phase.
        const bool between = isCycle(*d, anim) && isCycle(*d, d->mAnimId);
        ClActionShared::play(c, anim, -1, 1.0f, true, between ? 1 : 0);
        d->mAnimId = anim;
    }
    const float goal = ClActionUtils::updateHeading(c, ClActionShared::isMoving(c), ClActionShared::controlHeading(c),
                                                    ClActionShared::cameraHeading(c));
    // Unclamped: a long frame overshoots and the next ones correct.
    ClActionShared::turnTowards(c, goal, dT, c->getTurnRate() * ClActionUtils::scDegreesToRadians);
    // Damped after the push is added, so this frame's push is damped too.
    c->mCurVelocity += ClActionUtils::getDirectionalVelocity(c);
    ClActionUtils::dampenLateralMotion(c->mCurVelocity, dT);
    // Rewritten each tick, so a value set elsewhere lasts no longer than the next tick.
    c->mCollideWithCliffs = false;
    c->mDieWhenCrossingCliffs = false;
}

void ClActionUserLoco::tickCollision(ClStateMachine* pContext, float dT)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    // Jumps and traverses need movement, while a ladder is looked for even when standing. The
    // checks run before the move, from the position the last pass left.
    if (ClActionShared::isMoving(c))
    {
        const bool walking = !c->isInputSet(sInpRun.get());
        c->checkForJump(walking);
        c->checkForAutoTraverse(walking);
    }
    c->checkForLadder();
    ClActionUtils::collideCharacter(c, c->mCurVelocity, dT);
}

void ClActionUserLoco::exit(ClStateMachine* pContext, int nextState)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    // The cleanup relies on the character alone, so it runs even without a matching record.
    c->mPerceptions.mEnableFlags = 0;
    // A fall starts with the speed the character really had.
    if (sActionFall.isHeld() && nextState == sActionFall.get())
    {
        c->mCurVelocity = c->mWorldVelocity;
    }
    c->mbWalking = false;
    c->mbRunning = false;
}
