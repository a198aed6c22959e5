/*
 * Entry stores the character's targeting type in the state's instance data and switches to the
 * nearest character; exit puts the stored type back. Both need the same instance data.
 */
#include "Tarvo/AI/Behaviors/ClBehaviorConversation.h"

#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

namespace
{
// Null when the current instance data is of another type; entry and exit then leave the targeting
// alone.
ClBehaviorConversationInstanceData* dataOf(ClStateMachine* pContext)
{
    return dynamic_cast<ClBehaviorConversationInstanceData*>(pContext->getCurInstanceData());
}
} // namespace

void ClBehaviorConversation::enter(ClStateMachine* pContext)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    ClBehaviorConversationInstanceData* d = c ? dataOf(pContext) : nullptr;
    if (d && c->mpTargeting)
    {
        // Read before the switch, or exit would put back the conversation's own type.
        d->mSavedTargetingType = c->mpTargeting->getTargetingType();
        c->mpTargeting->setTargetingType(TARGETING_NEAREST_CHARACTER);
    }
}

void ClBehaviorConversation::exit(ClStateMachine* pContext, int)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    ClBehaviorConversationInstanceData* d = c ? dataOf(pContext) : nullptr;
    if (d && c->mpTargeting)
    {
        c->mpTargeting->setTargetingType(d->mSavedTargetingType);
    }
}
