/*
 * Each tick looks for a distraction to target and sets the two cliff flags.
 */
#include "Tarvo/AI/Behaviors/ClBehaviorDistract.h"

#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

void ClBehaviorDistract::tick(ClStateMachine* pContext, float)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    if (c->mpTargeting)
    {
        c->mpTargeting->findDistractTarget();
    }
    // Outside the targeting check, so a character without targeting gets the flags too.
    c->mCollideWithCliffs = false;
    c->mDieWhenCrossingCliffs = true;
}
