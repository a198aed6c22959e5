/*
 * Takes a character off a ladder, leaving the climbing work to the shared ladder helpers. Entry
 * starts the animation through mountClimb, ticks keep the character facing the ladder, and exit
 * ends the climb, so enter and exit belong together.
 */
#include "Tarvo/AI/Actions/ClActionGetOffLadder.h"

#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionGetOffLadderInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
}

void ClActionGetOffLadder::enter(ClStateMachine* pContext)
{
    if (auto* d = ClActionShared::data<ClActionGetOffLadderInstanceData>(pContext))
    {
        ClActionShared::mountClimb(pContext->mpCharacterObj, d->mAnimId, false);
    }
}

void ClActionGetOffLadder::tick(ClStateMachine* pContext, float)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    // The ladder is fetched on every tick, so the turning simply stops once the character has
    // none.
    if (const ClLadderObj* ladder = c ? c->getLadderObj() : nullptr)
    {
        ClActionShared::faceLadder(c, *ladder);
    }
}

void ClActionGetOffLadder::tickCollision(ClStateMachine* pContext, float)
{
    // Takes the place of the usual character move, which is not run in this state.
    ClActionShared::portalsOnly(pContext);
}

void ClActionGetOffLadder::exit(ClStateMachine* pContext, int)
{
    ClActionShared::dismountClimb(pContext);
}
