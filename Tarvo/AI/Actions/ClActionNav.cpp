/*
 * Moves a character toward a target that calcTargetPos works out afresh each tick from the
 * navigation type. A tick takes its heading straight to the target or from the nav mesh, whose
 * last answer is kept in the instance data between replans; it then turns, reports results as
 * inputs, picks idle, walk or run by distance and damps the velocity. The collision pass moves the
 * character and, when a wall input is set, may offer the current waypoint as a jump target. That
 * waypoint comes from the ticks, so the collision pass depends on them.
 */
#include "Tarvo/AI/Actions/ClActionNav.h"

#include <cmath>

#include "QzMath/ClMathUtil.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/Nav/ClNavManager.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClPickupObj.h"

void ClActionNavInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mIdleAnimId = -1;
    mWalkAnimId = -1;
    mRunAnimId = -1;
    mSpeed = 1.0f;
    mNavTypeSymbol = SYMBOL_NULL;
    mNavMeshTimer = 0.0f;
    mNavMeshLastResult = RESULT_SUCCESS;
    mNavMeshLastHeading = 0.0f;
    mNavMeshLastTarget = ClVector3d(0.0f, 0.0f, 0.0f);
    mNavMeshInterimDest = ClVector3d(0.0f, 0.0f, 0.0f);
    aux.integer(mIdleAnimId);
    aux.integer(mWalkAnimId);
    aux.integer(mRunAnimId);
    aux.real(mSpeed);
    aux.navType(mNavTypeSymbol);
    mWalkDist = 1.0f;
    mRunDist = 5.0f;
    mFadeInTime = -1.0f;
    mbSteer = false;
    mAngularOffset = 0.0f;
    mReachedRange = 0.0f;
    aux.real(mWalkDist);
    aux.real(mRunDist);
    aux.real(mFadeInTime);
    aux.boolean(mbSteer);
    aux.real(mAngularOffset);
    aux.real(mReachedRange);
}

namespace
{
ClAiConstantId sInpNavWall{ClAiConstants::eInputs, "INP_NAV_WALL"};
ClAiConstantId sInpWalking{ClAiConstants::eInputs, "INP_WALKING"};
ClAiConstantId sInpNavFailed{ClAiConstants::eInputs, "INP_NAV_FAILED"};
ClAiConstantId sInpNavLadderUp{ClAiConstants::eInputs, "INP_NAV_LADDER_UP"};
ClAiConstantId sInpReached{ClAiConstants::eInputs, "INP_REACHED"};
ClAiConstantId sInpBlockedByWall{ClAiConstants::eInputs, "INP_BLOCKED_BY_WALL"};

constexpr float scDegToRad = 0.017453292f;
constexpr float scLedgeHangRise = 7.3f; // a hanging target's hands are this far above its place
constexpr uint32_t scPerceiveAbove = 1u; // the next point is high above: perceive nothing below
constexpr uint32_t scPerceiveHangDown = 4u;

float horizontalSq(const ClVector3d& a, const ClVector3d& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

float distanceSq3d(const ClVector3d& a, const ClVector3d& b)
{
    const float dz = b.z - a.z;
    return horizontalSq(a, b) + dz * dz;
}

const ClCharacterObj* asCharacter(const ClAttributeObj* obj)
{
    return obj && obj->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<const ClCharacterObj*>(obj) : nullptr;
}

// Strictly beyond each distance: the run, then the walk; the idle otherwise.
int animFor(const ClActionNavInstanceData& d, float distanceSq)
{
    // Squares are compared, so no root is needed. With the default distances of 1 and 5, a target
    // 3 away gives 9, which is above 1 but not above 25: the walk.
    if (distanceSq > d.mRunDist * d.mRunDist)
    {
        return d.mRunAnimId;
    }
    return distanceSq > d.mWalkDist * d.mWalkDist ? d.mWalkAnimId : d.mIdleAnimId;
}

void playNav(ClCharacterObj* c, const ClActionNavInstanceData& d, char cycleType)
{
    c->setAnim(d.mAnimId, ClActionShared::blendOf(d.mFadeInTime), cycleType, d.mSpeed, true, 0xFFFFFFFFu, 0);
}
} // namespace

void ClActionNav::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionNavInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    d->mAnimId = d->mIdleAnimId;
    ClVector3d target;
    if (ClAI::calcTargetPos(c, d->mNavTypeSymbol, target, nullptr, nullptr))
    {
        d->mAnimId = animFor(*d, horizontalSq(c->mLocation.mPosition, target));
    }
    playNav(c, *d, 1);
    // An expired timer makes the first tick that uses the mesh plan at once instead of following
    // an answer from an earlier run of the state.
    d->mNavMeshTimer = 0.0f;
    d->mNavMeshLastResult = RESULT_SUCCESS;
    c->mPerceptions.mEnableFlags = 0;
}

void ClActionNav::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionNavInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    const ClVector3d& at = c->mLocation.mPosition;
    ClVector3d target;
    const ClAttributeObj* targetObj = nullptr;
    bool useNavMesh = true;
    const bool found = ClAI::calcTargetPos(c, d->mNavTypeSymbol, target, &targetObj, &useNavMesh);
    if (found)
    {
        const ClCharacterObj* targetChar = asCharacter(targetObj);
        if (targetChar && targetChar->mbOnLedge)
        {
            // The raised height also counts in the replan test below, which measures in three
            // dimensions.
            target.z += scLedgeHangRise;
        }
        // Between replans the stored answer stands, so a failure is reported again in each tick
        // until a new plan replaces it.
        int navResult = d->mNavMeshLastResult;
        float navHeading = d->mNavMeshLastHeading;
        uint32_t& perceive = c->mPerceptions.mEnableFlags;
        perceive &= ~scPerceiveAbove;
        if (c->mbHangDown)
        {
            c->mPerceptions.clearCollisionFlags();
            perceive |= scPerceiveHangDown;
        }
        else
        {
            perceive &= ~scPerceiveHangDown;
        }
        if (!useNavMesh)
        {
            navHeading = ClMathUtil::computeHeading(at, target);
            navResult = RESULT_SUCCESS;
            // Stored as if planned, because the animation choice and the collision pass read these
            // fields on the direct course too.
            d->mNavMeshLastResult = RESULT_SUCCESS;
            d->mNavMeshLastHeading = navHeading;
            d->mNavMeshInterimDest = target;
        }
        else
        {
            // Replans when the timer has run out or the target has moved a full unit since the
            // last plan; a purely vertical move of 1 is enough.
            const bool replan = !(d->mNavMeshTimer > 0.0f) || distanceSq3d(target, d->mNavMeshLastTarget) >= 1.0f;
            d->mNavMeshTimer -= dT;
            if (replan)
            {
                ClVector3d probe = at;
                // Above a horizontal speed of 0.2 the query starts one unit ahead along the
                // facing, where the character is about to be; on a ledge or nearly still it starts
                // at the character's own position.
                if (!c->mbOnLedge && horizontalSq(ClVector3d(0.0f, 0.0f, 0.0f), c->mWorldVelocity) > 0.2f * 0.2f)
                {
                    probe = probe + ClActionShared::rotateByHeading(ClVector3d(0.0f, -1.0f, 0.0f),
                                                                    c->mLocation.getRotation().z);
                }
                float wallHeight = 0.0f;
                ClVector3d next;
                navResult = ClNavManager::getNavHeading(probe, target, ClMathUtil::computeHeading(at, target),
                                                        navHeading, next, wallHeight);
                if (c->mpEnemyRecord && wallHeight >= c->mpEnemyRecord->mNavWallHeight)
                {
                    c->setInput(sInpNavWall.get());
                }
                if (next.z - probe.z > 3.0f)
                {
                    c->mPerceptions.clearCollisionFlags();
                    perceive |= scPerceiveAbove;
                }
                // Crossing a link between meshes, off both: keep the course.
                if (d->mNavMeshLastResult == RESULT_SUCCESS_LINK && navResult == RESULT_SOURCE_OUTSIDE)
                {
                    // Both values are replaced before they are stored below, so the next replan
                    // still sees a link being crossed and the course holds until a different
                    // result comes back.
                    navResult = RESULT_SUCCESS_LINK;
                    navHeading = d->mNavMeshLastHeading;
                }
                d->mNavMeshLastResult = navResult;
                d->mNavMeshLastHeading = navHeading;
                d->mNavMeshLastTarget = target;
                d->mNavMeshInterimDest = next;
                // A playable character replans in each tick that uses the mesh. Others wait 0.25
                // plus a random share, so that characters starting together drift out of step.
                d->mNavMeshTimer = c->isPlayable() ? 0.0f : 0.25f + 0.25f * QzRandf();
            }
        }
        // Added to the local copy only; in mNavMeshLastHeading the offset would build up with each
        // tick between replans.
        navHeading += d->mAngularOffset * scDegToRad;
        c->mCurVelocity = c->mCurVelocity + ClActionUtils::getDirectionalVelocity(c);
        const ClVector3d& v = c->mCurVelocity;
        if (dT > 0.0f && std::sqrt(v.x * v.x + v.y * v.y) / dT > 1.0f)
        {
            const float heading = ClMathUtil::interpolateTowards(c->mLocation.getRotation().z, navHeading,
                                                                 c->getTurnRate() * scDegToRad, dT);
            c->mLocation.mbHeadingLocked = false;
            c->setHeading(heading);
            c->setInput(sInpWalking.get());
        }
        // This test and the one for the animation below rely on the order of the enumerators: a
        // new result placed between the bounds would count as a failure. Reaching a ladder lies
        // inside the range and sets both inputs.
        if (navResult >= RESULT_PATH_NOT_FOUND && navResult <= RESULT_REACHED_LADDER)
        {
            c->setInput(sInpNavFailed.get());
            if (targetObj && targetObj->isKindOf(&ClPickupObj::msRTTI))
            {
                const_cast<ClPickupObj*>(static_cast<const ClPickupObj*>(targetObj))->setNavFailureForChar(c);
            }
            if (navResult == RESULT_REACHED_LADDER)
            {
                c->setInput(sInpNavLadderUp.get());
            }
        }
    }
    int anim = d->mIdleAnimId;
    if (found && d->mNavMeshLastResult >= RESULT_SUCCESS && d->mNavMeshLastResult <= RESULT_SOURCE_OUTSIDE)
    {
        const float distanceSq = horizontalSq(at, target);
        anim = animFor(*d, distanceSq);
        // The strict comparison means that the default range of 0 never reports arrival.
        if (distanceSq < d->mReachedRange * d->mReachedRange)
        {
            c->setInput(sInpReached.get());
        }
    }
    if (anim != d->mAnimId)
    {
        d->mAnimId = anim;
        playNav(c, *d, 0);
    }
    // Runs without a target too, so a character that loses its target is still slowed down.
    ClActionUtils::dampenLateralMotion(c->mCurVelocity, dT);
}

void ClActionNav::exit(ClStateMachine* pContext, int)
{
    if (ClActionShared::data<ClActionNavInstanceData>(pContext))
    {
        pContext->mpCharacterObj->mPerceptions.mEnableFlags = 0;
        pContext->mpCharacterObj->mbHangDown = false;
    }
}

void ClActionNav::tickCollision(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionNavInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    c->checkForJump(false);
    c->checkForAutoTraverse(false);
    ClVector3d target;
    const ClAttributeObj* targetObj = nullptr;
    // Only targetObj is used from this call; a jump goes to the waypoint stored by tick, not to
    // this position.
    ClAI::calcTargetPos(c, d->mNavTypeSymbol, target, &targetObj, nullptr);
    ClActionUtils::collideCharacter(c, c->mCurVelocity, dT);
    // Cleared in each pass, so a jump target has to be earned again by a wall input that is still
    // set after the collision step.
    c->mHasJumpNavTarget = false;
    if (!c->isInputSet(sInpBlockedByWall.get()) && !c->isInputSet(sInpNavWall.get()))
    {
        return;
    }
    // No jump after a target in the air, nor after a hanging one already within the far follow range.
    const ClCharacterObj* targetChar = asCharacter(targetObj);
    bool jump = !targetChar || (!targetChar->mbOnLedge && !targetChar->mAirborne);
    if (targetChar && targetChar->mbOnLedge)
    {
        const float far = c->mCharacterStats.mFarFollowRange;
        // Replaces the false set above for a hanging target: with a far range of 10, a target 12
        // away gives 144 against 100 and allows the jump, while one exactly 10 away does not.
        jump = horizontalSq(c->mLocation.mPosition, d->mNavMeshLastTarget) > far * far;
    }
    if (jump)
    {
        c->setJumpNavTarget(d->mNavMeshInterimDest);
    }
}
