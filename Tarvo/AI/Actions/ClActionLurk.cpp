/*
 * Turns a creature standing still toward its target and matches the animation to the side the
 * target is on. Entry starts the idle; each tick picks an animation from the heading as it was
 * before that tick's turn, plays it when it differs from mAnimId, then turns the heading at the
 * character's turn rate.
 */
#include "Tarvo/AI/Actions/ClActionLurk.h"

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
constexpr float scPi = 3.1415927f;
// Half a degree in radians: the front angle is the cone's whole width.
constexpr float scHalfDegree = 0.0087266462f;
constexpr float scDegree = 0.017453292f;
} // namespace

void ClActionLurkInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mIdleAnimId = -1;
    mTurnLeftAnimId = -1;
    mTurnRightAnimId = -1;
    aux.integer(mIdleAnimId);
    aux.integer(mTurnLeftAnimId);
    aux.integer(mTurnRightAnimId);
}

void ClActionLurk::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionLurkInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    d->mAnimId = d->mIdleAnimId;
    ClActionShared::play(c, d->mIdleAnimId, -1, 1.0f, true);
    c->mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
}

void ClActionLurk::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionLurkInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    const float heading = c->mLocation.getRotation().z;
    int anim = d->mIdleAnimId;
    if (ClAttributeObj* target = c->getTarget())
    {
        const float r =
            ClActionUtils::calcRelativeHeading(c->mLocation.mPosition, heading + scPi, target->mLocation.mPosition);
        // A front angle of 60 gives a half cone of about 0.524, or 30 degrees to each side.
        // Without a record the cone is empty, so even a target dead ahead selects a turning
        // animation.
        const float halfCone = c->mpEnemyRecord ? c->mpEnemyRecord->mTargetInFrontAngle * scHalfDegree : 0.0f;
        if (!(r < halfCone && r > -halfCone))
        {
            anim = r > 0.0f ? d->mTurnLeftAnimId : d->mTurnRightAnimId;
        }
    }
    // mAnimId names the animation last started, so an unchanged choice does not restart it.
    if (anim != d->mAnimId)
    {
        d->mAnimId = anim;
        ClActionShared::play(c, anim, -1, 1.0f, true, 1);
    }
    const float goal = c->mpTargeting ? c->mpTargeting->getHeadingToTarget() : 0.0f;
    c->setHeading(ClMathUtil::interpolateTowards(heading, goal, c->getTurnRate() * scDegree, dT));
}
