/*
 * Keeps the character turned to its roof ladder while the get-off animation, started through
 * mountClimb on entry, carries it away. Collision is cut down to portalsOnly meanwhile, and exit
 * pairs the mount with dismountClimb.
 */
#include "Tarvo/AI/Actions/ClActionGetOffRoof.h"

#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClLadderObj.h"

void ClActionGetOffRoofInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
}

void ClActionGetOffRoof::enter(ClStateMachine* pContext)
{
    if (auto* d = ClActionShared::data<ClActionGetOffRoofInstanceData>(pContext))
    {
        ClActionShared::mountClimb(pContext->mpCharacterObj, d->mAnimId, false);
    }
}

void ClActionGetOffRoof::tick(ClStateMachine* pContext, float)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    // Looked up again each tick; a missing context, character or roof ladder just skips the turn.
    if (const ClLadderObj* roof = c ? c->mpRoofLadderObj : nullptr)
    {
        ClActionShared::faceLadder(c, *roof);
    }
}

void ClActionGetOffRoof::tickCollision(ClStateMachine* pContext, float)
{
    ClActionShared::portalsOnly(pContext);
}

void ClActionGetOffRoof::exit(ClStateMachine* pContext, int)
{
    ClActionShared::dismountClimb(pContext);
}
