/*
 * Each tick has the character's targeting pick its best target again; without a character or its
 * targeting, nothing happens.
 */
#include "Tarvo/AI/Behaviors/ClBehaviorAltCom.h"

#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

void ClBehaviorAltCom::tick(ClStateMachine* pContext, float)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (c && c->mpTargeting)
    {
        c->mpTargeting->findBestTarget();
    }
}
