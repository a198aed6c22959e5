/*
 * While the state lasts each tick repeats the target search, and leaving it raises one input on
 * the character.
 */
#include "Tarvo/AI/Behaviors/ClBehaviorCombat.h"

#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

namespace
{
ClAiConstantId sInpLeavingCombat{ClAiConstants::eInputs, "INP_LEAVING_COMBAT"};
} // namespace

void ClBehaviorCombat::tick(ClStateMachine* pContext, float)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (c && c->mpTargeting)
    {
        c->mpTargeting->findBestTarget();
    }
}

// The next state is not looked at, so the input is raised whichever state follows.
void ClBehaviorCombat::exit(ClStateMachine* pContext, int)
{
    if (ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr)
    {
        c->setInput(sInpLeavingCombat.get());
    }
}
