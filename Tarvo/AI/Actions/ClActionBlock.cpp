/*
 * Runs the block and parry state. initialize fills the animation tables, enter asks the character
 * for a pose and a minimum time and turns the pose into an animation through chooseAnim, and tick
 * counts the timers down, turns toward the target and raises inputs. The inputs are raised again
 * on each tick while their condition holds; this code does not change state itself.
 */
#include "Tarvo/AI/Actions/ClActionBlock.h"

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionBlockInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    // What short data leave out plays nothing and neither parries nor resets.
    for (auto& row : maBlockAnimSet)
    {
        for (int& anim : row)
        {
            anim = -1;
        }
    }
    for (auto& row : maParryAnimSet)
    {
        for (int& anim : row)
        {
            anim = -1;
        }
    }
    mBlockPoseId = -1;
    mbParrying = false;
    mbBlockToBack = false;
    mbResetBlockLevel = false;
    mbBlockDepleted = false;
    mTimeRemaining = 0.0f;
    aux.integer(mAnimId);
    // The tables are read as one flat run, row 0 before row 1: 12 integers for blocks, then 14 for
    // parries. Changing a pose count changes where each later value is read from.
    aux.integers(&maBlockAnimSet[0][0], 2 * scBlockPoses);
    aux.integers(&maParryAnimSet[0][0], 2 * scParryPoses);
    aux.integer(mBlockPoseId);
    aux.boolean(mbParrying);
    aux.boolean(mbBlockToBack);
    aux.boolean(mbResetBlockLevel);
}

int ClActionBlockInstanceData::chooseAnim(int pose) const
{
    // Row 1 holds the animations for blocking to the back.
    const int row = mbBlockToBack ? 1 : 0;
    if (mbParrying)
    {
        return maParryAnimSet[row][pose >= 0 && pose < scParryPoses ? pose : 0];
    }
    // Column 0 of the block table is never played, because pose 0 uses mBlockPoseId for both rows.
    // Pose 6 is the last parry column but lies outside the block table, so a block falls back to
    // mBlockPoseId there.
    return pose > 0 && pose < scBlockPoses ? maBlockAnimSet[row][pose] : mBlockPoseId;
}

namespace
{
ClAiConstantId sInpBlockTimeout{ClAiConstants::eInputs, "INP_BLOCK_TIMEOUT"};
ClAiConstantId sInpMinTimeExpired{ClAiConstants::eInputs, "INP_BLOCK_MIN_TIME_EXPIRED"};
ClAiConstantId sInpDepleted{ClAiConstants::eInputs, "INP_BLOCK_DEPLETED"};
} // namespace

void ClActionBlock::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionBlockInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    d->mbBlockDepleted = false;
    if (d->mbResetBlockLevel)
    {
        // The reset has to come before getBlockPoseInfo, which picks the pose from the block
        // level.
        c->mBlockLevel = 0;
        c->resetBlockTimeout();
    }
    int pose = 0;
    d->mbBlockDepleted = c->getBlockPoseInfo(d->mbParrying, &pose, &d->mTimeRemaining);
    if (c->isHumanControlled())
    {
        // A player has no minimum time: the first tick with a positive dT takes this below zero
        // and raises the expired input at once.
        d->mTimeRemaining = 0.0f;
    }
    d->mAnimId = d->chooseAnim(pose);
    // A block pose loops, a parry plays once.
    ClActionShared::play(c, d->mAnimId, -1, 1.0f, !d->mbParrying);
}

void ClActionBlock::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionBlockInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    d->mTimeRemaining -= dT;
    if (const ClAttributeObj* target = c->getTarget())
    {
        const float goal = ClMathUtil::computeHeading(c->mLocation.mPosition, target->mLocation.mPosition);
        const float heading = ClMathUtil::interpolateTowards(c->mLocation.getRotation().z, goal,
                                                             c->getTurnRate() * ClActionUtils::scDegreesToRadians, dT);
        // The heading lock is lifted before the new heading is written, and stays off.
        c->mLocation.mbHeadingLocked = false;
        c->setHeading(heading);
    }
    // This timer lives on the character, and enter restarts it just when mbResetBlockLevel is set.
    c->mBlockTimeout -= dT;
    if (c->mBlockTimeout < 0.0f)
    {
        c->setInput(sInpBlockTimeout.get());
    }
    if (ClActionShared::isMoving(c))
    {
        // The two angles are 45 and 135 degrees in radians.
        ClActionShared::raiseEvade(c, 1.0f, 0.7853982f, 2.3561945f);
    }
    if (d->mTimeRemaining < 0.0f)
    {
        c->setInput(sInpMinTimeExpired.get());
    }
    if (d->mbBlockDepleted)
    {
        c->setInput(sInpDepleted.get());
    }
    ClActionUtils::dampenLateralMotion(c->mCurVelocity, dT);
}

void ClActionBlock::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}
