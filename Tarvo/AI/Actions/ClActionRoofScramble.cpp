/*
 * Holds a character on its roof ladder object until the top is reached. Enter starts the climb,
 * tick turns the character to the roof, clamps its position to it and raises INP_ROOF_REACHED_TOP
 * at the end, and exit undoes the root bone setting made by enter.
 */
#include "Tarvo/AI/Actions/ClActionRoofScramble.h"

#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClLadderObj.h"

void ClActionRoofScrambleInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = true;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
}

namespace
{
ClAiConstantId sInpRoofReachedTop{ClAiConstants::eInputs, "INP_ROOF_REACHED_TOP"};
} // namespace

void ClActionRoofScramble::enter(ClStateMachine* pContext)
{
    if (auto* d = ClActionShared::data<ClActionRoofScrambleInstanceData>(pContext))
    {
        ClActionShared::mountClimb(pContext->mpCharacterObj, d->mAnimId, d->mLooping);
    }
}

void ClActionRoofScramble::tick(ClStateMachine* pContext, float)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    const ClLadderObj* roof = c ? c->mpRoofLadderObj : nullptr;
    if (!roof)
    {
        return;
    }
    ClActionShared::faceLadder(c, *roof);
    float t = 0.0f;
    c->setPosition(roof->clampToLadder(0.0f, c->getPosition(), 0.0f, 0.0f, &t));
    // clampToLadder reports the progress through t: 0.98 keeps climbing, while 1.0 or more raises
    // the input, and does so again on later ticks if the state goes on.
    if (t >= 1.0f)
    {
        c->setInput(sInpRoofReachedTop.get());
    }
}

void ClActionRoofScramble::tickCollision(ClStateMachine* pContext, float)
{
    ClActionShared::portalsOnly(pContext);
}

void ClActionRoofScramble::exit(ClStateMachine* pContext, int)
{
    ClActionShared::dismountClimb(pContext);
}
