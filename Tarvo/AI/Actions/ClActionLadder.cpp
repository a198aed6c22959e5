/*
 * Holds a climbing character on its ladder: each tick turns it to the ladder, clamps its position
 * to the usable stretch and reports the bottom and the top as inputs. The collision pass does not
 * move the character; it tests portals and, on a nettle wall, passes the type of the surface in
 * front of the character to its actor. The mount on entry and the dismount on exit go through
 * ClActionShared and belong together.
 */
#include "Tarvo/AI/Actions/ClActionLadder.h"

#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzMath/ClHashedString.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClLadderObj.h"

void ClActionLadderInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = true;
    mLadderBottomExtent = 0.0f;
    mLadderTopExtent = 0.0f;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mLadderBottomExtent);
    aux.real(mLadderTopExtent);
}

namespace
{
ClAiConstantId sInpLadderBottom{ClAiConstants::eInputs, "INP_LADDER_BOTTOM"};
ClAiConstantId sInpLadderTop{ClAiConstants::eInputs, "INP_LADDER_TOP"};
constexpr SYMBOL scNettleWall = QzMakeSymbol("NettleWall");
} // namespace

void ClActionLadder::enter(ClStateMachine* pContext)
{
    if (auto* d = ClActionShared::data<ClActionLadderInstanceData>(pContext))
    {
        ClActionShared::mountClimb(pContext->mpCharacterObj, d->mAnimId, d->mLooping);
    }
}

void ClActionLadder::tick(ClStateMachine* pContext, float)
{
    auto* d = ClActionShared::data<ClActionLadderInstanceData>(pContext);
    ClCharacterObj* c = d ? pContext->mpCharacterObj : nullptr;
    const ClLadderObj* ladder = c ? c->getLadderObj() : nullptr;
    if (!ladder)
    {
        return;
    }
    ClActionShared::faceLadder(c, *ladder);
    float t = 0.0f;
    c->setPosition(ladder->clampToLadder(ClActionShared::movementRadius(c), c->getPosition(), d->mLadderBottomExtent,
                                         d->mLadderTopExtent, &t));
    // Extents that use up the whole height leave nothing to climb: a height of 10 with extents of
    // 4 and 6 gives 0, and both ends are then reported at once, whatever t is.
    const bool noRoom = ladder->mHeight - d->mLadderBottomExtent - d->mLadderTopExtent <= 0.0f;
    // The bottom is at t = 0 and the top at t = 1, and standing exactly on either end counts as
    // reaching it.
    if (t <= 0.0f || noRoom)
    {
        c->setInput(sInpLadderBottom.get());
    }
    if (t >= 1.0f || noRoom)
    {
        c->setInput(sInpLadderTop.get());
    }
}

void ClActionLadder::tickCollision(ClStateMachine* pContext, float)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    ClActionUtils::testPortalCollision(c);
    const ClLadderObj* ladder = c->getLadderObj();
    if (!ladder || ladder->mType.getSymbol() != scNettleWall || !c->mpActor)
    {
        return;
    }
    // The wall's surface under the hands, one unit in, for the climbing sounds.
    const ClVector3d in = ladder->mLocation.mMatrix.getRow2() * -1.0f;
    ClCollisionArg arg;
    arg.setSegment(c->getPosition(), c->getPosition() + in);
    arg.mObjectInclusionMask = 0;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 1;
    // On a miss the actor keeps the surface type it already had.
    if (ClCollisionManager::smManager.isPointCollisionAll(arg) && arg.mpCollisionTriangle)
    {
        c->mpActor->setSurfaceType(arg.mpCollisionTriangle->mSurfaceType);
    }
}

void ClActionLadder::exit(ClStateMachine* pContext, int)
{
    ClActionShared::dismountClimb(pContext);
}
